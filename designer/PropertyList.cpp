/*
 * Fills a grid with the first selected control's properties and writes edited values back through
 * the document. refresh() rebuilds entries_ and the grid rows together, so entry i sits in grid
 * row i + 1, and the other methods find their entry by that rule. A click, Enter or F2 leads to
 * edit(), which either runs a dialog and writes at once or opens a text box or list over the cell.
 * Those two end in commit(), which turns their text into a value for write(). write() changes the
 * selected controls inside one doc_.change and refreshes, so a reference into entries_ is dead
 * once it returns.
 */
#include "designer/PropertyList.h"

#include <algorithm>
#include <cstdio>

#include "host/color.h"
#include "host/errors.h"
#include "host/font.h"
#include "host/form.h"
#include "host/os.h"
#include "host/picture.h"
#include "host/user_control.h"

namespace {

using Type = host::PropertyRow::Type;

// The placement every control has on its form, before its own properties.
const char* const kPlacement[] = {"Left", "Top", "Width", "Height"};

// A user control's own properties belong to the object inside its site, while Left, Top, Width and
// Height belong to the site. Callers therefore use this for class rows and the control itself for
// placement rows.
host::Object& objectOf(host::Control& c) {
    if (auto* site = dynamic_cast<host::UserControlSite*>(&c)) return site->control();
    return c;
}

}  // namespace

// The handlers capture this, so the list must live as long as owner can raise their events.
PropertyList::PropertyList(host::Form& owner, DesignDocument& doc, float left, float top, float width, float height)
    : doc_(doc) {
    grid_ = &owner.add<host::Grid>("grdProperties");
    grid_->Move(left, top, width, height);
    grid_->setCols(3);
    grid_->setColWidth(0, 0);
    grid_->setColWidth(1, width * 0.45f);
    grid_->setColWidth(2, width * 0.55f - 330);
    text_ = &owner.add<host::TextBox>("txtValue");
    text_->setVisible(false);
    list_ = &owner.add<host::ComboBox>("cboValue");
    list_->setStyle(2);
    list_->setVisible(false);
    owner.handle("grdProperties", "Click", [this](host::Event&) { edit(grid_->Row()); });
    owner.handle("grdProperties", "KeyDown", [this](host::Event& e) {
        const int16_t code = e.args[0].toInt();
        if (code == 13 || code == 113) {   // Enter, F2
            edit(grid_->Row());
            e.args[0] = host::Variant(int16_t(0));
        } else if (code == 46 && grid_->Row() >= 1 && size_t(grid_->Row()) <= entries_.size() &&
                   entries_[size_t(grid_->Row() - 1)].type == Type::Picture) {
            write(entries_[size_t(grid_->Row() - 1)].name, host::Variant::nothing());
        }
    });
    owner.handle("txtValue", "KeyDown", [this](host::Event& e) {
        const int16_t code = e.args[0].toInt();
        if (code == 13) {
            e.args[0] = host::Variant(int16_t(0));
            commit(editing_, text_->Text());
        } else if (code == 27) {
            // Esc never reaches commit(), and the cell still shows the old value because typing
            // only touched the text box.
            e.args[0] = host::Variant(int16_t(0));
            closeEditor();
        }
    });
    owner.handle("cboValue", "Click", [this](host::Event&) {
        // editing_ alone is not enough of a test: edit() sets it before it fills the list and
        // picks the current entry. The list is still hidden then, so a Click raised by that choice
        // writes nothing.
        if (editing_ > 0 && list_->Visible()) commit(editing_, list_->Text());
    });
    refresh();
}

// For listed values and Booleans the text must equal the list editor's entry exactly, since edit()
// finds the current entry by comparing it with the cell.
std::string PropertyList::shown(const host::Variant& v, const Entry& e) const {
    if (e.listed && v.isNumeric()) {
        // A value without a name (a panel's Alignment 12) shows as the number it is.
        for (const host::ListedValue& l : *e.listed)
            if (l.value == v.toLong()) return l.text();
        return v.toString();
    }
    switch (e.type) {
        case Type::Color: {
            char hex[16];
            // Eight hex digits keep the high byte visible: 255 shows as &H000000FF&, a system
            // colour as &H8000000F&.
            std::snprintf(hex, sizeof hex, "&H%08X&", unsigned(v.toColor()));
            return hex;
        }
        case Type::Font: {
            auto f = v.isObject() ? v.as<host::Font>() : nullptr;
            return f ? f->Name() + ", " + host::numberToText(f->Size(), true) + " pt" : "(None)";
        }
        case Type::Picture: {
            auto p = v.isObject() ? v.as<host::Picture>() : nullptr;
            if (!p || p->Handle() == 0) return "(None)";
            const std::string& path = p->sourcePath();
            // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole name
            // is kept.
            return path.empty() ? "(Picture)" : path.substr(path.find_last_of('/') + 1);
        }
        case Type::Boolean:
            return v.toBool() ? "True" : "False";
        default:
            return v.isObject() ? "(Object)" : v.toString();
    }
}

void PropertyList::refresh() {
    closeEditor();
    entries_.clear();
    const auto& sel = doc_.selection();
    if (!sel.empty()) {
        host::Control& c = *sel.front();
        // These must stay the first four entries: here, in edit() and in write() a row counts as
        // placement by its position alone.
        for (const char* p : kPlacement) entries_.push_back({p, Type::Single, true});
        for (const host::PropertyRow& r : objectOf(c).classInfo().rows())
            if (r.published() && r.get)
                entries_.push_back({r.name, r.type, bool(r.let), r.listed.empty() ? nullptr : &r.listed});
    }
    grid_->setRows(int32_t(entries_.size()) + 1);
    grid_->setTextRC(0, 1, sel.empty() ? "(nothing selected)" : controlLabel(*sel.front()));
    grid_->setTextRC(0, 2, sel.empty() ? "" : sel.front()->typeName());
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        std::string value;
        // Valid although sel may be empty, because entries_ is then empty too and the loop does
        // not run.
        host::Control& c = *sel.front();
        // Caught per property, so one getter that fails shows its error number and the remaining
        // rows are still filled.
        try {
            const bool placement = i < std::size(kPlacement);
            value = shown(placement ? c.get(e.name) : objectOf(c).get(e.name), e);
        } catch (const host::HostError& err) {
            value = "(error " + std::to_string(err.number()) + ")";
        }
        grid_->setTextRC(int32_t(i + 1), 1, e.name);
        grid_->setTextRC(int32_t(i + 1), 2, value);
    }
}

int32_t PropertyList::rowOf(const std::string& name) const {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (host::namesEqual(entries_[i].name, name)) return int32_t(i + 1);
    return 0;
}

void PropertyList::closeEditor() {
    editing_ = 0;
    if (text_) text_->setVisible(false);
    if (list_) list_->setVisible(false);
}

// An editor still open on another row is closed without a commit, which drops what was typed
// there.
void PropertyList::edit(int32_t row) {
    closeEditor();
    if (row < 1 || size_t(row) > entries_.size() || doc_.selection().empty()) return;
    const Entry& e = entries_[size_t(row - 1)];
    if (!e.writable) return;
    host::Control& c = *doc_.selection().front();
    host::Object& o = row <= int32_t(std::size(kPlacement)) ? static_cast<host::Object&>(c) : objectOf(c);
    if (e.type == Type::Color) {
        host::ChooseColorRecord r;
        const host::OLE_COLOR now = o.get(e.name).toColor();
        static std::array<host::OLE_COLOR, 16> custom{};
        // A system colour is resolved to a plain one for the dialog, so accepting it writes the
        // fixed colour, not the system one.
        r.rgbResult = host::isSystemColor(now) ? host::resolveColor(now) : now;
        r.lpCustColors = &custom;
        r.Flags = host::cc::RgbInit | host::cc::FullOpen;
        if (host::os().ChooseColorA(r)) write(e.name, host::Variant(r.rgbResult));
        return;
    }
    if (e.type == Type::Font) {
        auto f = o.get(e.name).as<host::Font>();
        if (!f) f = host::Font::make();
        host::LogFontRecord lf;
        // Stops one byte short of the array, leaving the last for the zero that ends the name.
        for (size_t i = 0; i < f->Name().size() && i + 1 < lf.lfFaceName.size(); ++i) lf.lfFaceName[i] = uint8_t(f->Name()[i]);
        lf.lfWeight = f->Weight();
        lf.lfItalic = f->Italic() ? 0xFF : 0;
        lf.lfUnderline = f->Underline() ? 0xFF : 0;
        lf.lfStrikeOut = f->Strikethrough() ? 0xFF : 0;
        host::ChooseFontRecord r;
        r.lpLogFont = &lf;
        // The dialog counts in tenths of a point: 12 pt goes in as 120, and 8.25 is rounded to 83.
        r.iPointSize = int32_t(f->Size() * 10 + 0.5f);
        r.Flags = host::cf::ScreenFonts | host::cf::Effects | host::cf::InitToLogFontStruct;
        if (!host::os().ChooseFontA(r)) return;
        std::string face;
        for (uint8_t ch : lf.lfFaceName) {
            if (!ch) break;
            face += char(ch);
        }
        // A new Font is built rather than the current one altered, so the control changes only
        // through write() and its history step.
        write(e.name, host::Variant(std::make_shared<host::Font>(face, float(r.iPointSize) / 10.f, int16_t(lf.lfWeight),
                                                                   lf.lfItalic != 0, lf.lfUnderline != 0,
                                                                   lf.lfStrikeOut != 0, int16_t(lf.lfCharSet))));
        return;
    }
    if (e.type == Type::Picture) {
        host::OpenFileNameRecord r;
        // The length is passed because the text contains zeros; without it the string would end
        // after "Pictures".
        r.lpstrFilter = std::string("Pictures\0*.bmp;*.ico;*.cur;*.jpg;*.jpeg;*.png\0All files\0*.*\0\0", 60);
        r.nFilterIndex = 1;
        r.lpstrFile = std::string(size_t(r.nMaxFile), '\0');
        r.Flags = host::ofn::FileMustExist | host::ofn::HideReadOnly;
        if (!host::os().GetOpenFileNameA(r)) return;
        const host::PictureResult read = host::readPictureFile(r.lpstrFile.substr(0, r.lpstrFile.find('\0')));
        if (!read) host::os().showError("zkdesigner", read.error);
        else write(e.name, host::Variant(read.picture));
        return;
    }
    // In-place editors over the value cell.
    grid_->setRow(row);
    grid_->setCol(2);
    // The Cell functions take no row or column and answer for the current cell, so it has to be
    // selected first.
    const float l = grid_->Left() + grid_->CellLeft(), t = grid_->Top() + grid_->CellTop();
    const float w = grid_->CellWidth(), h = grid_->CellHeight();
    editing_ = row;
    if (e.type == Type::Boolean || e.listed) {
        // Filled and set to the value shown while hidden: choosing an entry is what writes.
        list_->setVisible(false);
        list_->Clear();
        if (e.listed) {
            for (const host::ListedValue& v : *e.listed) list_->AddItem(v.text());
        } else {
            list_->AddItem("True");
            list_->AddItem("False");
        }
        const std::string now = grid_->TextRC(row, 2);
        // A value without a name, such as 12, matches no entry, so nothing is picked here.
        for (int32_t i = 0; i < list_->ListCount(); ++i)
            if (list_->List(i) == now) list_->setListIndex(i);
        list_->Move(l, t, w, std::max(h, 315.f));
        list_->setVisible(true);
        list_->ZOrder(0);
        list_->SetFocus();
        return;
    }
    text_->setText(grid_->TextRC(row, 2));
    text_->Move(l, t, w, h);
    text_->setVisible(true);
    text_->ZOrder(0);
    text_->SetFocus();
    text_->setSelStart(0);
    text_->setSelLength(int32_t(text_->Text().size()));
}

void PropertyList::commit(int32_t row, const std::string& text) {
    closeEditor();
    if (row < 1 || size_t(row) > entries_.size()) return;
    const Entry& e = entries_[size_t(row - 1)];
    // An entry's text is written as its number, so "5 - Right-Middle" writes 5. Text that matches
    // no entry goes on as typed, for the control to convert or refuse.
    const host::ListedValue* chosen = nullptr;
    if (e.listed)
        for (const host::ListedValue& v : *e.listed)
            if (v.text() == text) chosen = &v;
    if (chosen) write(e.name, host::Variant(chosen->value));
    else if (e.type == Type::Boolean) write(e.name, host::Variant(text == "True"));
    else write(e.name, host::Variant(text));
    grid_->SetFocus();
}

// A value the control refuses (text for a number, 393 at run time) is reported and the old
// value stays; it was never written.
void PropertyList::write(const std::string& name, const host::Variant& value) {
    const bool placement = rowOf(name) >= 1 && rowOf(name) <= int32_t(std::size(kPlacement));
    const std::vector<host::Control*> targets = doc_.selection();
    try {
        doc_.change(name, [&] {
            for (host::Control* c : targets) {
                host::Object& o = placement ? static_cast<host::Object&>(*c) : objectOf(*c);
                // The selection may mix classes; a control whose class has no such row is skipped.
                if (placement || o.classInfo().findRow(name)) o.let(name, value);
            }
        });
    } catch (const host::HostError& e) {
        host::reportUntrappedError(e);
    }
    // Runs after a refusal too, so the grid shows what the controls really hold. It clears
    // entries_, where name may live, so name must not be used below.
    refresh();
}
