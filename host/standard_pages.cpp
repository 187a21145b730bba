// The host's standard property pages: Font, Picture and Color.
//
// Each lists the first selected control's properties of its type (the class's property rows
// that have both a read and a write), shows the chosen property's value, and edits it with
// the platform's font, file or colour dialog. What the user picks is held until the frame
// applies the page; applying writes every picked value, by name, into each selected control
// that has the property.
#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/children.h"
#include "host/color.h"
#include "host/font.h"
#include "host/os.h"
#include "host/picture.h"
#include "host/property_page.h"

extern const char zkStandardFontDesign[];
extern const char zkStandardPictureDesign[];
extern const char zkStandardColorDesign[];

namespace host {

namespace {

using RowType = PropertyRow::Type;

// The position in this table is the system colour's index, and ColorPage fills its list in the
// same order, so a list index, a table index and the low byte of a system colour are
// interchangeable. Reordering the names would make the page pick the wrong colours.
const char* const kSystemColorNames[syscolor::Count] = {
    "Scroll Bars", "Desktop", "Active Title Bar", "Inactive Title Bar", "Menu Bar", "Window Background",
    "Window Frame", "Menu Text", "Window Text", "Active Title Bar Text", "Active Border", "Inactive Border",
    "Application Workspace", "Highlight", "Highlight Text", "Button Face", "Button Shadow", "Disabled Text",
    "Button Text", "Inactive Title Bar Text", "Button Highlight", "Button Dark Shadow", "Button Light Shadow",
    "ToolTip Text", "ToolTip"};

// Shared half of the three pages. SelectionChanged fills the property list, a click in it calls
// the derived showValue, and the derived dialogs hand their result to pick, which parks it in
// pending_ until ApplyChanges writes it. Derived pages read through value(), so a parked pick is
// shown in place of the control's own value.
class StandardPage : public PropertyPage {
public:
    StandardPage(const char* design, const char* source, RowType type) : PropertyPage(design, source), type_(type) {
        // showValue is pure virtual here, so it may be called from the handler, which runs once
        // the derived page is built, but not from this constructor.
        handle("cboProperty", "Click", [this](Event&) { showValue(); });
    }

    void SelectionChanged() override {
        names_.clear();
        // Picks that were not applied are dropped when the selection changes, as they belong to
        // the previous controls.
        pending_.clear();
        auto& list = ctl<ComboBox>("cboProperty");
        list.Clear();
        if (SelectedControls().Count() == 0) return;
        for (const PropertyRow& r : SelectedControls(0).classInfo().rows())
            if (r.type == type_ && r.get && r.let && r.published()) names_.push_back(r.name);
        // Items are added in the order of names_, because current() uses the list index as an
        // index into names_.
        for (const std::string& n : names_) list.AddItem(n);
        if (!names_.empty()) list.setListIndex(0);
        else showValue();
    }

    void ApplyChanges() override {
        for (const auto& [name, value] : pending_)
            for (int32_t i = 0; i < SelectedControls().Count(); ++i)
                if (SelectedControls(i).classInfo().findRow(name)) SelectedControls(i).let(name, value);
        // Cleared only after the writes, so if one of them throws, the picks stay pending. Once
        // empty, value() reads from the control again.
        pending_.clear();
    }

protected:
    // The chosen property's name; empty when the selection has none of this type.
    std::string current() const {
        // No choice gives a negative index and so an empty name, which the pages test before they
        // call value() or pick().
        const int32_t i = ctl<ComboBox>("cboProperty").ListIndex();
        return i >= 0 && size_t(i) < names_.size() ? names_[size_t(i)] : std::string();
    }
    // The value the page shows: what the user picked, else the first selected control's.
    Variant value() {
        const std::string name = current();
        auto it = pending_.find(lowerCaseName(name));
        if (it != pending_.end()) return it->second;
        return SelectedControls(0).get(name);
    }
    void pick(const Variant& v) {
        // Stored before showValue, which reads it back through value(). A second pick for the same
        // property replaces the first, and switching to another property keeps both.
        pending_[lowerCaseName(current())] = v;
        showValue();
        setChanged(true);
    }
    virtual void showValue() = 0;

private:
    RowType type_;
    std::vector<std::string> names_;
    std::map<std::string, Variant> pending_;   // lower-case name -> picked value
};

// ---- Font ----------------------------------------------------------------------------------

class FontPage : public StandardPage {
public:
    FontPage() : StandardPage(zkStandardFontDesign, "StandardFont.json", RowType::Font) {
        handle("cmdChoose", "Click", [this](Event&) { choose(); });
    }

private:
    void showValue() override {
        auto& sample = ctl<Label>("lblSample");
        auto& text = ctl<Label>("lblDescription");
        ctl<CommandButton>("cmdChoose").setEnabled(!current().empty());
        // Null has two causes, told apart by the caption below: there is no property to show, or
        // the property holds no font.
        FontRef f = current().empty() ? nullptr : value().as<Font>();
        if (!f) {
            text.setCaption(current().empty() ? "(no font properties)" : "(none)");
            return;
        }
        sample.setFont(f);
        std::string style = f->Bold() ? ", bold" : "";
        if (f->Italic()) style += ", italic";
        text.setCaption(f->Name() + ", " + numberToText(f->Size(), true) + " pt" + style);
    }

    void choose() {
        if (current().empty()) return;
        FontRef f = value().as<Font>();
        if (!f) f = Font::make();
        LogFontRecord lf;
        const std::string& name = f->Name();
        // Stops one byte short of the array, so a longer face name is cut and the last byte is
        // left for the terminator.
        for (size_t i = 0; i < name.size() && i + 1 < lf.lfFaceName.size(); ++i) lf.lfFaceName[i] = uint8_t(name[i]);
        lf.lfWeight = f->Weight();
        lf.lfItalic = f->Italic() ? 0xFF : 0;
        lf.lfUnderline = f->Underline() ? 0xFF : 0;
        lf.lfStrikeOut = f->Strikethrough() ? 0xFF : 0;
        lf.lfCharSet = uint8_t(f->Charset());
        ChooseFontRecord r;
        r.lpLogFont = &lf;
        // The dialog counts in tenths of a point, rounded here to the nearest: 12 becomes 120 and
        // 8.25 becomes 83. The result is divided by 10 again below.
        r.iPointSize = int32_t(f->Size() * 10 + 0.5f);
        r.Flags = cf::ScreenFonts | cf::Effects | cf::InitToLogFontStruct;
        if (os().ChooseFontA(r) == 0) return;
        std::string face;
        // The loop is bounded by the array, so a name that fills it without a closing zero is
        // still read correctly.
        for (uint8_t ch : lf.lfFaceName) {
            if (ch == 0) break;
            face += char(ch);
        }
        // A new font is made instead of changing f, which may be the control's own object and
        // would then change before the page is applied. An empty face keeps the old name, and a
        // weight of 0 or less becomes 400.
        auto chosen = std::make_shared<Font>(face.empty() ? f->Name() : face, float(r.iPointSize) / 10.f,
                                             int16_t(lf.lfWeight > 0 ? lf.lfWeight : 400), lf.lfItalic != 0,
                                             lf.lfUnderline != 0, lf.lfStrikeOut != 0, int16_t(lf.lfCharSet));
        pick(Variant(chosen));
    }
};

// ---- Picture -------------------------------------------------------------------------------

class PicturePage : public StandardPage {
public:
    PicturePage() : StandardPage(zkStandardPictureDesign, "StandardPicture.json", RowType::Picture) {
        handle("cmdBrowse", "Click", [this](Event&) { browse(); });
        handle("cmdClear", "Click", [this](Event&) {
            // Nothing is a pick like any other: it is held in pending_, and applying it writes an
            // empty picture to the controls.
            if (!current().empty()) pick(Variant::nothing());
        });
    }

private:
    void showValue() override {
        auto& preview = ctl<PictureBox>("picPreview");
        auto& text = ctl<Label>("lblDescription");
        ctl<CommandButton>("cmdBrowse").setEnabled(!current().empty());
        ctl<CommandButton>("cmdClear").setEnabled(!current().empty());
        PictureRef p = current().empty() ? nullptr : value().as<Picture>();
        preview.setPicture(p);
        if (current().empty()) text.setCaption("(no picture properties)");
        else if (!p || p->Handle() == 0) text.setCaption("(None)");
        else {
            const std::string& path = p->sourcePath();
            // Keeps what follows the last slash, so "/a/b/cat.bmp" shows as "cat.bmp", while a
            // path without a slash is shown whole. A picture with no source path reads
            // "(picture)".
            const std::string file = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
            text.setCaption((file.empty() ? std::string("(picture)") : file) + ", " + std::to_string(p->pixelWidth()) +
                            " x " + std::to_string(p->pixelHeight()) + " pixels");
        }
    }

    void browse() {
        if (current().empty()) return;
        OpenFileNameRecord r;
        r.lpstrFilter = std::string("Pictures (*.bmp;*.ico;*.cur;*.jpg;*.png)\0*.bmp;*.ico;*.cur;*.jpg;*.jpeg;*.png\0All files (*.*)\0*.*\0\0", 96);
        r.nFilterIndex = 1;
        // The record's file name is also the buffer the dialog fills, so it is sized to nMaxFile
        // beforehand and cut at the first zero afterwards.
        r.lpstrFile = std::string(size_t(r.nMaxFile), '\0');
        r.lpstrTitle = "Load Picture";
        r.Flags = ofn::FileMustExist | ofn::HideReadOnly;
        if (os().GetOpenFileNameA(r) == 0) return;
        const std::string path = r.lpstrFile.substr(0, r.lpstrFile.find('\0'));
        // An unreadable file is the user's choice going wrong, not a fault: say what was wrong
        // and keep the value the page had.
        PictureResult read = readPictureFile(path);
        if (!read) {
            os().showError("Load Picture", read.error);
            return;
        }
        pick(Variant(read.picture));
    }
};

// ---- Color ---------------------------------------------------------------------------------

class ColorPage : public StandardPage {
public:
    ColorPage() : StandardPage(zkStandardColorDesign, "StandardColor.json", RowType::Color) {
        auto& system = ctl<ComboBox>("cboSystem");
        for (const char* n : kSystemColorNames) system.AddItem(n);
        handle("cmdChoose", "Click", [this](Event&) { choose(); });
        handle("cboSystem", "Click", [this](Event&) {
            const int32_t i = ctl<ComboBox>("cboSystem").ListIndex();
            // Three clicks are ignored: one caused by showValue setting the list, one with no
            // entry chosen, and one with no property to receive the colour.
            if (showing_ || i < 0 || current().empty()) return;
            pick(Variant(systemColor(i)));
        });
    }

private:
    void showValue() override {
        auto& swatch = ctl<Label>("lblSwatch");
        auto& text = ctl<Label>("lblDescription");
        auto& system = ctl<ComboBox>("cboSystem");
        ctl<CommandButton>("cmdChoose").setEnabled(!current().empty());
        system.setEnabled(!current().empty());
        // Held while the list index is set below. Otherwise merely showing a system colour could
        // count as a pick, mark the page changed and call showValue again from within itself.
        showing_ = true;
        if (current().empty()) {
            text.setCaption("(no color properties)");
            system.setListIndex(-1);
        } else {
            const OLE_COLOR c = value().toColor();
            char hex[16];
            std::snprintf(hex, sizeof hex, "&H%08X&", unsigned(c));
            // True only for a colour the name table covers: the index must be below Count and the
            // bits between it and the top bit zero. &H8000000F& has index 15 and shows as "Button
            // Face", while index 25 is past the end and shows as hex only.
            const bool sys = isSystemColor(c) && (c & 0xFFu) < unsigned(syscolor::Count) && (c & 0x7FFFFF00u) == 0;
            text.setCaption(std::string(hex) + (sys ? std::string(" (") + kSystemColorNames[c & 0xFF] + ")" : ""));
            system.setListIndex(sys ? int32_t(c & 0xFF) : -1);
            // A colour the table does not have is shown as it is stored, not drawn.
            if (!isSystemColor(c) || sys) swatch.setBackColor(c);
        }
        showing_ = false;
    }

    void choose() {
        if (current().empty()) return;
        ChooseColorRecord r;
        OLE_COLOR c = value().toColor();
        // The dialog works with plain RGB, so a system colour is resolved for its starting value.
        // Accepting it stores a fixed colour, which no longer follows the system colours.
        r.rgbResult = isSystemColor(c) ? resolveColor(c) : c;
        r.lpCustColors = &custom_;
        r.Flags = cc::RgbInit | cc::FullOpen;
        if (os().ChooseColorA(r) == 0) return;
        pick(Variant(r.rgbResult));
    }

    // Lent to the dialog by pointer, so the custom colours last from one opening to the next for
    // as long as this page exists.
    std::array<OLE_COLOR, 16> custom_{};
    bool showing_ = false;   // the page sets the system list itself; that is not a pick
};

}  // namespace

// Each call makes a new page with its own picks. An unknown name gives null, which the caller must
// check for.
std::shared_ptr<PropertyPage> createStandardPage(std::string_view name) {
    if (namesEqual(name, "StandardFont")) return std::make_shared<FontPage>();
    if (namesEqual(name, "StandardPicture")) return std::make_shared<PicturePage>();
    if (namesEqual(name, "StandardColor")) return std::make_shared<ColorPage>();
    return nullptr;
}

}  // namespace host
