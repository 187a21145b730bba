// zkdesigner on the hand-driven host: the demo's main form opened in design mode, changed
// by pointer, keys, the property list and the property pages, undone and saved.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "app/frmMain.h"
#include "designer/DesignIcons.h"
#include "designer/DesignerWindow.h"
#include "host/form_file.h"
#include "host/globals.h"
#include "host/testing/fake_os.h"
#include "host/testing/input.h"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// The lines of b that differ from a, position by position (the files keep their line count
// when only values change).
std::vector<std::string> changedLines(const std::string& a, const std::string& b) {
    std::istringstream sa(a), sb(b);
    std::vector<std::string> changed;
    std::string la, lb;
    while (true) {
        const bool ga = bool(std::getline(sa, la)), gb = bool(std::getline(sb, lb));
        if (!ga && !gb) break;
        if (la != lb || ga != gb) changed.push_back(gb ? lb : "<missing>");
        if (!ga) la.clear();
        if (!gb) lb.clear();
    }
    return changed;
}

class DesignerTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::App::setPath(ZK_PROGRAM_DIR);
        registerDemoControls();
        ASSERT_TRUE(dir.isValid());
        QDir pictures(QString(ZK_PROGRAM_DIR) + "/forms/pictures");
        QDir(dir.path()).mkdir("pictures");
        for (const QString& f : pictures.entryList(QDir::Files))
            QFile::copy(pictures.filePath(f), dir.filePath("pictures/" + f));
        path = dir.filePath("frmMain.json").toStdString();
        original = readFile(std::string(ZK_PROGRAM_DIR) + "/forms/frmMain.json");
        writeFile(path, original);
    }
    void TearDown() override {
        if (designer && designer->loaded()) {
            fake->onQuestion = [](const std::string&, int32_t) { return host::msgbox::No; };
            designer->Unload();
        }
    }
    void open() {
        designer = DesignerWindow::open(path);
        designer->showAll();
        host::testing::processEvents();
    }
    DesignDocument& doc() { return designer->document(); }
    host::Form& form() { return doc().form(); }
    host::Control& control(const char* name, int16_t index = -1) { return form().control(name, index); }
    // A press and release in the middle of a control, with keys held.
    void clickOn(host::Control& c, int16_t keys = 0) {
        host::testing::holdKeys(keys);
        host::testing::click(c, c.pixelWidth() / 2, c.pixelHeight() / 2);
        host::testing::holdKeys(0);
    }
    // A drag from a point of the control by (dx, dy) pixels, in steps of one or two pixels.
    // The pointer is placed relative to the control's container, which stays where it is
    // while the control follows the pointer.
    void drag(host::Control& c, int x, int y, int dx, int dy) {
        auto* holder = dynamic_cast<host::UserControl*>(c.container());
        ASSERT_TRUE(holder && holder->site()) << "the tests drag controls placed on a panel";
        host::Control& ref = *holder->site();
        const int x0 = c.pixelLeft() + x, y0 = c.pixelTop() + y;
        host::testing::mousePress(ref, x0, y0);
        const int steps = std::max(std::abs(dx), std::abs(dy));
        for (int i = 1; i <= steps; ++i)
            host::testing::mouseMove(ref, x0 + dx * i / steps, y0 + dy * i / steps, host::mousebutton::Left);
        host::testing::mouseRelease(ref, x0 + dx, y0 + dy);
    }
    // Pointer events at a point of the form's client area (pixels), on whatever is there: they
    // are sent to a window of the form, which may not be the one under the point.
    enum class Pointer { Press, Move, Release };
    void pointerAt(Pointer what, int x, int y, int16_t button = host::mousebutton::Left) {
        host::Control& ref = control("ZkPicture1");
        const host::RECT r = host::DesignInput::rectOnForm(ref);
        if (what == Pointer::Press) host::testing::mousePress(ref, x - r.Left, y - r.Top, button);
        else if (what == Pointer::Move) host::testing::mouseMove(ref, x - r.Left, y - r.Top, button);
        else host::testing::mouseRelease(ref, x - r.Left, y - r.Top, button);
    }
    // A drag from one point of the form to another in steps of a few pixels.
    void dragOnForm(int x0, int y0, int x1, int y1, int16_t keys = 0) {
        host::testing::holdKeys(keys);
        pointerAt(Pointer::Press, x0, y0);
        for (int i = 1; i <= 8; ++i) pointerAt(Pointer::Move, x0 + (x1 - x0) * i / 8, y0 + (y1 - y0) * i / 8);
        pointerAt(Pointer::Release, x1, y1);
        host::testing::holdKeys(0);
    }
    void key(int code, int16_t shift = 0, char ascii = 0) { host::testing::keyPress(form(), code, ascii, shift); }
    void typeInto(host::Control& c, const std::string& text) {
        for (char ch : text) host::testing::keyPress(c, std::toupper(static_cast<unsigned char>(ch)), ch);
    }

    host::testing::FakeOsScope fake;
    QTemporaryDir dir;
    std::string path, original;
    std::shared_ptr<DesignerWindow> designer;
};

TEST_F(DesignerTest, AButtonChangedThroughItsPageAndMovedSavesOnlyThoseValues) {
    open();
    auto& button = control("cmdAction", 3);
    const float left = button.Left(), top = button.Top();
    clickOn(button);
    ASSERT_EQ(doc().selection(), std::vector<host::Control*>{&button});
    key(115);   // F4
    ASSERT_TRUE(designer->pages());
    PropertyFrame& frame = *designer->pages();
    host::PropertyPage& page = frame.page(frame.currentPage());
    ASSERT_EQ(page.Caption(), "Button");
    typeInto(page.ctl<host::TextBox>("txtCaption"), "Run^it");
    host::testing::keyPress(page.ctl<host::TextBox>("txtCaption"), 13, '\r');
    EXPECT_FALSE(frame.loaded());
    EXPECT_EQ(button.get("Caption").toString(), "Run\rit");

    drag(button, 20, 10, 10, 0);
    EXPECT_FLOAT_EQ(button.Left(), left + 150);
    EXPECT_FLOAT_EQ(button.Top(), top);

    const std::string saved = dir.filePath("saved.json").toStdString();
    doc().save(saved);
    const std::vector<std::string> changed = changedLines(original, readFile(saved));
    ASSERT_EQ(changed.size(), 2u) << readFile(saved);
    EXPECT_NE(changed[0].find("\"string\": \"Run\\rit\""), std::string::npos) << changed[0];
    EXPECT_NE(changed[1].find(std::to_string(int(left + 150))), std::string::npos) << changed[1];
    {
        DesignDocument again(saved);
        auto& reloaded = again.form().control("cmdAction", 3);
        EXPECT_EQ(reloaded.get("Caption").toString(), "Run\rit");
        EXPECT_FLOAT_EQ(reloaded.Left(), left + 150);
    }

    doc().undo();
    doc().undo();
    EXPECT_EQ(control("cmdAction", 3).get("Caption").toString(), "Display Progress");
    doc().save();
    EXPECT_EQ(readFile(saved), original);
    doc().redo();
    EXPECT_EQ(control("cmdAction", 3).get("Caption").toString(), "Run\rit");
}

TEST_F(DesignerTest, SelectingMovingAndSizingByPointerAndKeys) {
    open();
    auto& first = control("cmdAction", 0);
    auto& second = control("cmdAction", 1);
    clickOn(first);
    clickOn(second, host::shiftstate::Ctrl);
    EXPECT_EQ(doc().selection(), (std::vector<host::Control*>{&first, &second}));
    clickOn(first, host::shiftstate::Ctrl);
    EXPECT_EQ(doc().selection(), std::vector<host::Control*>{&second});

    struct Case {
        int code;
        int16_t shift;
        float dl, dt, dw, dh;   // twips
    };
    for (const Case& c : {Case{39, 0, 15, 0, 0, 0}, Case{40, 0, 0, 15, 0, 0}, Case{37, host::shiftstate::Ctrl, -120, 0, 0, 0},
                          Case{38, host::shiftstate::Ctrl, 0, -120, 0, 0}, Case{39, host::shiftstate::Shift, 0, 0, 15, 0},
                          Case{40, host::shiftstate::Shift, 0, 0, 0, 15}}) {
        const float l = second.Left(), t = second.Top(), w = second.Width(), h = second.Height();
        key(c.code, c.shift);
        EXPECT_FLOAT_EQ(second.Left(), l + c.dl) << c.code << "/" << c.shift;
        EXPECT_FLOAT_EQ(second.Top(), t + c.dt) << c.code << "/" << c.shift;
        EXPECT_FLOAT_EQ(second.Width(), w + c.dw) << c.code << "/" << c.shift;
        EXPECT_FLOAT_EQ(second.Height(), h + c.dh) << c.code << "/" << c.shift;
    }

    // Back down to where its handles show on the form, so that the pointer can reach them.
    key(40, host::shiftstate::Ctrl);

    // The bottom-right handle sizes the control; the top-left one moves its corner.
    const float w = second.Width(), h = second.Height(), l = second.Left(), t = second.Top();
    drag(second, second.pixelWidth() - 2, second.pixelHeight() - 2, 6, 4);
    EXPECT_FLOAT_EQ(second.Width(), w + 90);
    EXPECT_FLOAT_EQ(second.Height(), h + 60);
    drag(second, 1, 1, -4, -2);
    EXPECT_FLOAT_EQ(second.Left(), l - 60);
    EXPECT_FLOAT_EQ(second.Top(), t - 30);
    EXPECT_FLOAT_EQ(second.Width(), w + 90 + 60);

    // Tab visits every control once, in order, so none is lost under another.
    const auto all = doc().controls();
    std::set<host::Control*> seen;
    for (size_t i = 0; i < all.size(); ++i) {
        key(9);
        seen.insert(doc().selection().front());
    }
    EXPECT_EQ(seen.size(), all.size());
    key(9, host::shiftstate::Shift);
    key(9);
    EXPECT_EQ(doc().selection().size(), 1u);
}

TEST_F(DesignerTest, TheFormIsInDesignModeAndItsControlsSeeNoInput) {
    open();
    auto& button = control("cmdAction", 3);
    auto* site = dynamic_cast<host::UserControlSite*>(&button);
    ASSERT_TRUE(site);
    EXPECT_FALSE(site->control().UserMode());
    // A design-time-only property may be set, as in any designer.
    EXPECT_NO_THROW(button.let("Alignment", host::Variant(int16_t(2))));
    bool clicked = false;
    form().handle("cmdAction", "Click", [&](host::Event&) { clicked = true; });
    clickOn(button);
    EXPECT_FALSE(clicked);
}

TEST_F(DesignerTest, ThePropertyListWritesByTypeAndUndoes) {
    open();
    auto& panel = control("ZkPanel1");
    clickOn(panel);
    ASSERT_EQ(doc().selection().front(), &panel);
    PropertyList& list = designer->properties();
    const int32_t caption = list.rowOf("Caption");
    ASSERT_GT(caption, 0);
    EXPECT_EQ(list.grid().TextRC(caption, 2), "These are ZkButtons");
    list.commit(caption, "Buttons");
    EXPECT_EQ(panel.get("Caption").toString(), "Buttons");
    EXPECT_EQ(list.grid().TextRC(caption, 2), "Buttons");

    list.commit(list.rowOf("Panel"), "True");
    EXPECT_TRUE(panel.get("Panel").toBool());

    fake->onChooseColor = [](host::ChooseColorRecord& r) {
        r.rgbResult = 0x123456;
        return 1;
    };
    list.edit(list.rowOf("BackColor"));
    EXPECT_EQ(panel.get("BackColor").toColor(), 0x123456u);
    EXPECT_EQ(list.grid().TextRC(list.rowOf("BackColor"), 2), "&H00123456&");

    // A value the control refuses is reported and changes nothing.
    list.commit(list.rowOf("Alignment"), "left");
    ASSERT_EQ(fake->errorsShown.size(), 1u);
    EXPECT_EQ(panel.get("Alignment").toInt(), 1);

    doc().undo();
    doc().undo();
    doc().undo();
    EXPECT_EQ(control("ZkPanel1").get("Caption").toString(), "These are ZkButtons");
    EXPECT_EQ(doc().text(), host::formFileText(form(), path));
    EXPECT_FALSE(doc().modified());
}

// An enumerated property is chosen from its named values, as the property pages show them.
TEST_F(DesignerTest, EnumerationsAreChosenFromTheirNamedValues) {
    open();
    auto& panel = control("ZkPanel1");
    clickOn(panel);
    PropertyList& list = designer->properties();
    struct Case {
        const char* property;
        const char* shown;   // the stored value, by name
        int32_t entries;
        const char* first;
        const char* last;
    };
    for (const Case& c : {Case{"Alignment", "1 - Center-Top", 9, "0 - Left-Top", "8 - Right-Bottom"},
                          Case{"Docking", "0 - None", 10, "0 - None", "9 - Right-Bottom"},
                          Case{"BorderStyle", "0 - None", 2, "0 - None", "1 - Fixed Single"}}) {
        const int32_t row = list.rowOf(c.property);
        ASSERT_GT(row, 0) << c.property;
        EXPECT_EQ(list.grid().TextRC(row, 2), c.shown) << c.property;
        list.edit(row);
        host::ComboBox& values = list.valueList();
        EXPECT_TRUE(values.Visible()) << c.property;
        ASSERT_EQ(values.ListCount(), c.entries) << c.property;
        EXPECT_EQ(values.List(0), c.first) << c.property;
        EXPECT_EQ(values.List(c.entries - 1), c.last) << c.property;
        EXPECT_EQ(values.Text(), c.shown) << c.property;   // the list opens at the value
        list.refresh();
    }
    EXPECT_TRUE(doc().canUndo() == false) << "opening the lists changed nothing";

    // Choosing an entry writes its value, and the file holds the number.
    const int32_t alignment = list.rowOf("Alignment");
    list.edit(alignment);
    list.valueList().setListIndex(5);
    EXPECT_FALSE(list.editing());
    EXPECT_EQ(panel.get("Alignment").toInt(), 5);
    EXPECT_EQ(list.grid().TextRC(alignment, 2), "5 - Right-Middle");
    const std::string saved = dir.filePath("saved.json").toStdString();
    doc().save(saved);
    const std::vector<std::string> changed = changedLines(original, readFile(saved));
    ASSERT_EQ(changed.size(), 1u) << readFile(saved);
    EXPECT_NE(changed[0].find("\"i16\": 5"), std::string::npos) << changed[0];

    // A value the list has no name for shows as the number it is.
    list.commit(alignment, "12");
    EXPECT_EQ(panel.get("Alignment").toInt(), 12);
    EXPECT_EQ(list.grid().TextRC(alignment, 2), "12");

    // The buttons' pointer (99, custom) and alignment, and the picture box's scale.
    clickOn(control("cmdAction", 3));
    EXPECT_EQ(list.grid().TextRC(list.rowOf("MousePointer"), 2), "99 - Custom");
    EXPECT_EQ(list.grid().TextRC(list.rowOf("Alignment"), 2), "0 - Picture Left");
    clickOn(control("ZkPicture1"));
    EXPECT_EQ(list.grid().TextRC(list.rowOf("ScaleMode"), 2), "0 - User");
    EXPECT_EQ(list.grid().TextRC(list.rowOf("DrawMode"), 2), "13 - Copy Pen");
}

// A right-click selects the control under the pointer and offers what can be done with it.
TEST_F(DesignerTest, TheContextMenuActsOnTheControlClicked) {
    open();
    auto& first = control("cmdAction", 2);
    auto& second = control("cmdAction", 3);
    clickOn(second);
    std::string choice;
    std::vector<host::MenuEntry> shown;
    fake->onPopupMenu = [&](const std::vector<host::MenuEntry>& entries) {
        shown = entries;
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].caption == choice) return int32_t(i);
        return int32_t(-1);
    };
    // The command may rebuild the form (undo) or remove the control: the release goes to
    // whatever is at that point then.
    auto rightClick = [&](host::Control& c, const std::string& command) {
        choice = command;
        const host::RECT r = host::DesignInput::rectOnForm(c);
        const int x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
        pointerAt(Pointer::Press, x, y, host::mousebutton::Right);
        pointerAt(Pointer::Release, x, y, host::mousebutton::Right);
    };
    // Bring to Front: on top of its siblings now, and after saving and loading again.
    rightClick(first, "Bring to &Front");
    ASSERT_EQ(fake->menusShown.size(), 1u);
    EXPECT_EQ(fake->menusShown[0], (std::vector<std::string>{"&Properties...", "", "&Delete", "Bring to &Front",
                                                             "Send to &Back", "", "&Undo", "&Redo"}));
    EXPECT_EQ(doc().selection(), std::vector<host::Control*>{&first});
    auto topOf = [](host::Control& c) {
        host::Control* top = nullptr;
        for (host::Control* k : c.container()->children())
            if (k->windowed()) top = k;
        return top;
    };
    EXPECT_EQ(topOf(first), &first);
    EXPECT_EQ(doc().lastStep(), "Bring to Front");
    const std::string saved = dir.filePath("saved.json").toStdString();
    doc().save(saved);
    {
        DesignDocument again(saved);
        host::Control& reloaded = again.form().control("cmdAction", 2);
        EXPECT_EQ(topOf(reloaded), &reloaded);
    }
    rightClick(first, "Send to &Back");
    EXPECT_EQ(first.container()->children().front(), &first);
    // Undo from the menu, twice: the file as it was read.
    rightClick(first, "&Undo");
    rightClick(control("cmdAction", 2), "&Undo");   // the form was built again
    doc().save();
    EXPECT_EQ(readFile(saved), original);

    // Properties... opens the pages of the control clicked; Delete removes it.
    rightClick(control("cmdAction", 4), "&Properties...");
    ASSERT_TRUE(designer->pages());
    EXPECT_EQ(designer->pages()->Caption(), "cmdAction(4) Properties");
    rightClick(control("cmdAction", 4), "&Delete");
    EXPECT_FALSE(form().find("cmdAction", 4));
    // A control without pages (a label) offers none; a menu closed without a choice does nothing.
    const std::string before = doc().text();
    choice.clear();
    const host::RECT label = host::DesignInput::rectOnForm(control("lblOnTop"));
    pointerAt(Pointer::Press, label.Left + 5, label.Top + 5, host::mousebutton::Right);
    pointerAt(Pointer::Release, label.Left + 5, label.Top + 5, host::mousebutton::Right);
    EXPECT_EQ(doc().selection(), std::vector<host::Control*>{&control("lblOnTop")});
    ASSERT_FALSE(shown.empty());
    EXPECT_FALSE(shown[0].enabled);
    EXPECT_TRUE(shown[2].enabled);
    EXPECT_EQ(doc().text(), before);
}

// A drag on the bare form draws a rubber band: the controls it touches are selected (a panel,
// not the buttons on it too), and with Ctrl they are added to the selection.
TEST_F(DesignerTest, ARubberBandSelectsWhatItTouches) {
    open();
    auto& picture = control("ZkPicture1");
    auto& label = control("lblOnTop");
    auto& panel = control("ZkPanel1");
    const host::RECT p = host::DesignInput::rectOnForm(picture), l = host::DesignInput::rectOnForm(label);
    const host::RECT k = host::DesignInput::rectOnForm(panel);
    clickOn(control("cmdAction", 0));
    // From the bare corner below the picture (right of the icons the designer places there)
    // up into it and the label beside it.
    const int bareX = p.Right - 3, bareY = p.Bottom + 20;
    ASSERT_EQ(doc().controlAt(bareX, bareY), nullptr);
    dragOnForm(bareX, bareY, l.Left + 3, p.Bottom - 3);
    EXPECT_EQ(doc().selection(), (std::vector<host::Control*>{&picture, &label}));
    // From the bare strip left of the panel across the panel and two of its buttons.
    const host::RECT button = host::DesignInput::rectOnForm(control("cmdAction", 5));
    dragOnForm(k.Left - 10, button.Bottom + 2, button.Left + 10, button.Top - 20, host::shiftstate::Ctrl);
    EXPECT_EQ(doc().selection(), (std::vector<host::Control*>{&picture, &label, &panel}));
    // Without Ctrl the band starts a new selection; a click on the bare form empties it.
    dragOnForm(k.Left - 10, button.Bottom + 2, k.Left + 2, button.Bottom - 2);
    EXPECT_EQ(doc().selection(), std::vector<host::Control*>{&panel});
    pointerAt(Pointer::Press, bareX, bareY);
    pointerAt(Pointer::Release, bareX, bareY);
    EXPECT_TRUE(doc().selection().empty());
    EXPECT_FALSE(doc().modified());
}

// Timers and the controls that are invisible at run time show as their icons, each in a
// raised square where the file places it.
TEST_F(DesignerTest, InvisibleControlsShowAsTheirIcons) {
    const std::string icons = dir.filePath("frmIcons.json").toStdString();
    std::string text = R"({"format": "zkdemo-form", "version": 1,
        "form": {"Name": "frmIcons", "Caption": "Icons", "ClientWidth": 4800, "ClientHeight": 1800},
        "controls": [)";
    const char* classes[] = {"Timer", "zkCommDlg", "ZkOnTop", "ZkFormPos"};
    for (int i = 0; i < 4; ++i)
        text += std::string(i ? "," : "") + R"({"class": ")" + classes[i] + R"(", "name": "c)" + std::to_string(i) +
                R"(", "container": "frmIcons", "rect": [)" + std::to_string(300 + 900 * i) + ", 600, 480, 480]}";
    writeFile(icons, text + "]}");
    path = icons;
    open();
    const host::Pixels shown = host::testing::grab(form());
    for (int i = 0; i < 4; ++i) {
        host::Control& c = control(("c" + std::to_string(i)).c_str());
        const host::RECT r = doc().shownRect(c);
        EXPECT_EQ(r.Right - r.Left, 32) << classes[i];
        const host::PictureRef icon = designIcon(c);
        ASSERT_TRUE(icon) << classes[i];
        const host::Pixels& art = icon->argb();
        const int x0 = r.Left + (32 - art.width) / 2, y0 = r.Top + (32 - art.height) / 2;
        int differing = 0, drawn = 0;
        for (int y = 0; y < art.height; ++y)
            for (int x = 0; x < art.width; ++x) {
                if ((art.at(x, y) >> 24) != 0xFF) continue;   // transparent: the square shows
                ++drawn;
                if ((shown.at(x0 + x, y0 + y) & 0xFFFFFF) != (art.at(x, y) & 0xFFFFFF)) ++differing;
            }
        EXPECT_GT(drawn, 100) << classes[i];
        EXPECT_EQ(differing, 0) << classes[i];
        // The square's raised edge: light at the top left, dark at the bottom right.
        EXPECT_EQ(shown.at(r.Left + 1, r.Top) & 0xFFFFFF, 0xFFFFFFu) << classes[i];
        EXPECT_EQ(shown.at(r.Right - 1, r.Bottom - 2) & 0xFFFFFF, 0x404040u) << classes[i];
    }
    // The four icons differ from each other.
    std::set<std::vector<uint32_t>> distinct;
    for (int i = 0; i < 4; ++i) distinct.insert(designIcon(control(("c" + std::to_string(i)).c_str()))->argb().data);
    EXPECT_EQ(distinct.size(), 4u);
    // An icon is selected and dragged like any control.
    host::Control& timer = control("c0");
    const host::RECT r = doc().shownRect(timer);
    host::Control& ref = control("c1");
    const host::RECT at = host::DesignInput::rectOnForm(ref);
    host::testing::mousePress(ref, r.Left + 10 - at.Left, r.Top + 10 - at.Top);
    for (int i = 1; i <= 5; ++i) host::testing::mouseMove(ref, r.Left + 10 + 2 * i - at.Left, r.Top + 10 - at.Top, host::mousebutton::Left);
    host::testing::mouseRelease(ref, r.Left + 20 - at.Left, r.Top + 10 - at.Top);
    EXPECT_EQ(doc().selection(), std::vector<host::Control*>{&timer});
    EXPECT_FLOAT_EQ(timer.Left(), 300 + 150);
}

// frmMain's file gives its dialog, timer, keep-on-top and position controls no place: their
// icons are shown where they cover no other control, a click there picks each, and the file
// is saved as it was until one of them is moved, which then stores the place it shows at.
TEST_F(DesignerTest, IconsWithoutAPlaceCoverNoOtherControl) {
    open();
    const char* unplaced[] = {"dlgFile", "timProgress", "ZkOnTop1", "ZkFormPos1"};
    const host::Pixels shown = host::testing::grab(form());
    for (const char* name : unplaced) {
        SCOPED_TRACE(name);
        host::Control& icon = control(name);
        ASSERT_EQ(icon.Left(), 0);
        ASSERT_EQ(icon.Top(), 0);
        const host::RECT r = doc().shownRect(icon);
        EXPECT_EQ(r.Right - r.Left, 32);
        EXPECT_TRUE(r.Left >= 0 && r.Top >= 0 && r.Right <= shown.width && r.Bottom <= shown.height);
        for (host::Control* other : doc().controls()) {
            if (other == &icon) continue;
            const host::RECT o = doc().shownRect(*other);
            EXPECT_FALSE(r.Left < o.Right && o.Left < r.Right && r.Top < o.Bottom && o.Top < r.Bottom)
                << "covers " << controlLabel(*other);
        }
        // Its art is what the form shows there.
        const host::Pixels& art = designIcon(icon)->argb();
        const int x0 = r.Left + (32 - art.width) / 2, y0 = r.Top + (32 - art.height) / 2;
        int differing = 0;
        for (int y = 0; y < art.height; ++y)
            for (int x = 0; x < art.width; ++x)
                if ((art.at(x, y) >> 24) == 0xFF && (shown.at(x0 + x, y0 + y) & 0xFFFFFF) != (art.at(x, y) & 0xFFFFFF))
                    ++differing;
        EXPECT_EQ(differing, 0);
        pointerAt(Pointer::Press, r.Left + 16, r.Top + 16);
        pointerAt(Pointer::Release, r.Left + 16, r.Top + 16);
        EXPECT_EQ(doc().selection(), std::vector<host::Control*>{&icon});
    }
    // The tool bar's first button, where those controls are stored, shows on the screen as it
    // draws itself: nothing of theirs covers it. A click on it picks it.
    host::Control& first = control("cmdAction", 0);
    const host::Pixels face = host::testing::grab(first);
    const host::Pixels screen = host::testing::shownPixels(form());
    const host::RECT at = host::DesignInput::rectOnForm(first);
    ASSERT_TRUE(at.Right <= screen.width && at.Bottom <= screen.height);
    int covered = 0;
    for (int y = 0; y < face.height; ++y)
        for (int x = 0; x < face.width; ++x)
            if ((screen.at(at.Left + x, at.Top + y) & 0xFFFFFF) != (face.at(x, y) & 0xFFFFFF)) ++covered;
    EXPECT_EQ(covered, 0) << "pixels of cmdAction(0) not shown";
    clickOn(first);
    EXPECT_EQ(doc().selection(), std::vector<host::Control*>{&control("cmdAction", 0)});
    doc().save();
    EXPECT_EQ(readFile(path), original);

    // Moved one pixel to the right, the timer is stored where it showed, plus that pixel; the
    // move undone, it has no place again.
    host::Control& timer = control("timProgress");
    const host::RECT was = doc().shownRect(timer);
    pointerAt(Pointer::Press, was.Left + 16, was.Top + 16);
    pointerAt(Pointer::Release, was.Left + 16, was.Top + 16);
    key(39);
    EXPECT_FLOAT_EQ(timer.Left(), float((was.Left + 1) * 15));
    EXPECT_FLOAT_EQ(timer.Top(), float(was.Top * 15));
    EXPECT_EQ(doc().shownRect(timer).Left, was.Left + 1);
    doc().save();
    QJsonArray rect;
    for (const QJsonValue& c : QJsonDocument::fromJson(QByteArray::fromStdString(readFile(path)))["controls"].toArray())
        if (c["name"] == "timProgress") rect = c["rect"].toArray();
    ASSERT_GE(rect.size(), 2);
    EXPECT_EQ(rect[0].toInt(), (was.Left + 1) * 15);
    EXPECT_EQ(rect[1].toInt(), was.Top * 15);
    doc().undo();
    EXPECT_EQ(control("timProgress").Left(), 0);
    EXPECT_EQ(doc().shownRect(control("timProgress")).Left, was.Left);
}

TEST_F(DesignerTest, AddingAndDeletingControlsUndoes) {
    open();
    const size_t before = doc().controls().size();
    auto& added = doc().addControl("ZkButton", nullptr);
    EXPECT_EQ(added.Name(), "ZkButton1");
    EXPECT_EQ(doc().controls().size(), before + 1);
    // A panel goes with the buttons on it.
    clickOn(control("ZkPanel1"));
    key(46);   // Delete
    EXPECT_FALSE(form().find("ZkPanel1"));
    EXPECT_FALSE(form().find("cmdAction", 3));
    doc().undo();
    EXPECT_TRUE(form().find("cmdAction", 3));
    doc().undo();
    EXPECT_FALSE(form().find("ZkButton1"));
    EXPECT_EQ(doc().controls().size(), before);
}

TEST_F(DesignerTest, UnsavedChangesAreAskedAboutBeforeClosing) {
    open();
    clickOn(control("cmdAction", 0));
    key(39);
    struct Case {
        int32_t answer;
        bool closes;
        bool saved;
    };
    for (const Case& c : {Case{host::msgbox::Cancel, false, false}, Case{host::msgbox::Yes, true, true}}) {
        fake->questionsAsked.clear();
        fake->onQuestion = [&](const std::string&, int32_t) { return c.answer; };
        host::testing::requestClose(form());
        host::testing::processEvents();
        EXPECT_EQ(fake->questionsAsked.size(), 1u);
        EXPECT_EQ(!form().loaded(), c.closes) << c.answer;
        EXPECT_EQ(!designer->loaded(), c.closes) << c.answer;
        EXPECT_EQ(readFile(path) != original, c.saved) << c.answer;
    }
}

TEST_F(DesignerTest, AFileAsReadSavesByteForByteEvenInAnotherLayout) {
    // The same form in one line: nothing changed, nothing rewritten.
    std::string compact;
    for (char ch : original)
        if (ch != '\n') compact += ch;
    writeFile(path, compact);
    open();
    key(39);   // nothing selected: nothing moves
    doc().save();
    EXPECT_EQ(readFile(path), compact);
}

TEST_F(DesignerTest, AMalformedFileIsNamedAndLeftAlone) {
    std::string broken = original;
    const std::string from = "\"string\": \"Display Progress\"";
    broken.replace(broken.find(from), from.size(), "\"i16\": 70000");
    writeFile(path, broken);
    try {
        DesignerWindow::open(path);
        FAIL() << "opened";
    } catch (const host::FormFileError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("frmMain.json"), std::string::npos) << what;
        EXPECT_NE(what.find("cmdAction(3)"), std::string::npos) << what;
        EXPECT_NE(what.find("Caption"), std::string::npos) << what;
    }
    EXPECT_EQ(readFile(path), broken);
}

TEST_F(DesignerTest, PreviewShowsTheFormInRunModeBesideTheDesign) {
    open();
    clickOn(control("cmdAction", 3));
    key(39);
    key(116);   // F5
    ASSERT_TRUE(designer->preview());
    host::Form& preview = *designer->preview();
    EXPECT_NE(&preview, &form());
    EXPECT_TRUE(preview.Visible());
    auto* site = dynamic_cast<host::UserControlSite*>(&preview.control("cmdAction", 3));
    ASSERT_TRUE(site);
    EXPECT_TRUE(site->control().UserMode());
    EXPECT_FLOAT_EQ(site->Left(), control("cmdAction", 3).Left());
}

}  // namespace
