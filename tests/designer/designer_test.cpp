// zkdesigner on the hand-driven host: the demo's main form opened in design mode, changed
// by pointer, keys, the property list and the property pages, undone and saved.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "app/frmMain.h"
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
