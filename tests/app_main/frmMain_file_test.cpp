// The main form's stored contents, damaged copies of them, and the layout after a snap-back.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "fixture.h"
#include "host/form_file.h"

namespace {

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(MainFormTest, StoredFormWritesBackByteForByte) {
    auto copy = std::make_shared<host::Form>("frmMain");
    const std::string file = host::App::Path() + "/forms/frmMain.json";
    host::loadFormFile(*copy, file);
    // Beside the original, so that the pictures are referred to by the same relative paths.
    const std::string out = host::App::Path() + "/forms/frmMain.roundtrip.json";
    host::saveFormFile(*copy, out);
    const std::string written = slurp(out);
    std::filesystem::remove(out);
    EXPECT_EQ(written, slurp(file));
}

TEST_F(MainFormTest, ChildrenSitInTheirContainersInStoredOrder) {
    std::vector<std::string> names;
    for (auto& c : form->ownedControls())
        names.push_back(c->Name() + (c->Index() >= 0 ? "(" + std::to_string(c->Index()) + ")" : ""));
    std::vector<std::string> expected = {"dlgFile",     "timProgress", "ZkPanel1",     "cmdAction(2)", "cmdAction(3)",
                                         "cmdAction(4)", "cmdAction(5)", "zkProgress",  "ZkPicture1",   "panMenu",
                                         "ZkSeparator1", "cmdAction(0)", "cmdAction(1)", "ZkOnTop1",     "ZkFormPos1",
                                         "lblOnTop",    "lblInstructions", "Label1"};
    EXPECT_EQ(names, expected);
    struct Row { const char* name; int16_t index; const char* caption; const char* tip; };
    for (Row r : {Row{"cmdAction", 0, "", "Open File"}, Row{"cmdAction", 1, "", "Exit"},
                  Row{"cmdAction", 2, "On top", "Keep form topmost"}, Row{"cmdAction", 3, "Display Progress", "Start Progress"},
                  Row{"cmdAction", 4, "&Please Press <P>", "Press key <P>!"},
                  Row{"cmdAction", 5, "ZkSplitter", "Show ZkSplitter Control"}}) {
        auto& b = button(r.index);
        EXPECT_EQ(b.get("Caption").toString(), r.caption) << r.index;
        // The button's own tool tip (its face's), not the extender's.
        EXPECT_EQ(b.control().get("ToolTipText").toString(), r.tip) << r.index;
        EXPECT_EQ(b.get("MousePointer").toInt(), 99) << r.index;
        EXPECT_EQ(b.get("Switch").toBool(), r.index == 2) << r.index;
    }
    EXPECT_EQ(button(2).container()->containerObject(), &form->ctl<host::UserControlSite>("ZkPanel1").control());
    EXPECT_EQ(button(0).container()->containerObject(), &form->ctl<host::UserControlSite>("panMenu").control());
    EXPECT_FALSE(form->control("ZkOnTop1").get("OnTop").toBool());
    EXPECT_EQ(form->control("ZkFormPos1").get("MinWidth").toLong(), 6000);
}

// A person drags the window smaller than the position keeper allows: it snaps back, and the
// layout is that of the size the window has after the snap, not of the size asked for.
TEST_F(MainFormTest, ShrinkingBelowTheMinimumLaysOutTheSizeSnappedBackTo) {
    form->setClientSize(300 * 15, 100 * 15);
    host::testing::processEvents();
    EXPECT_FLOAT_EQ(form->Width(), 6000);
    EXPECT_FLOAT_EQ(form->Height(), 3000);
    auto& pic = form->control("ZkPicture1");
    EXPECT_FLOAT_EQ(pic.Width(), form->ScaleWidth() / 4);
    EXPECT_FLOAT_EQ(pic.Height(), form->ScaleHeight() - 420 - 240 - 285);
    EXPECT_FLOAT_EQ(form->control("zkProgress").Top(), form->ScaleHeight() - 285);
    EXPECT_FLOAT_EQ(form->control("ZkPanel1").Left(), form->ScaleWidth() - 2445);
}

// Copies of the stored form with one value beyond what a window can have are refused, naming
// the control and the key that holds the value.
TEST_F(MainFormTest, DamagedCopiesAreRefusedNamingTheKeyThatFailed) {
    const std::string file = host::App::Path() + "/forms/frmMain.json";
    const std::string original = slurp(file);
    const struct {
        const char* name;
        std::string from, to, message;
    } cases[] = {
        {"MinimumWiderThanAWindow", "\"i32\": 6000", "\"i32\": 2147483647",
         "frmMain.damaged.json: control 'ZkFormPos1', key 'MinWidth': run-time error 380 (Invalid property value) "
         "while the control was created"},
        {"CaptionOf100Megabytes", "\"string\": \"Display Progress\"", "\"string\": \"" + std::string(100 << 20, 'P') + "\"",
         "frmMain.damaged.json: control 'cmdAction(3)', key 'Caption': a text of 104857600 bytes is longer than the "
         "limit of 65535 (it starts 'PPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPP...')"},
    };
    const std::string damaged = host::App::Path() + "/forms/frmMain.damaged.json";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = original;
        const size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, c.from.size(), c.to);
        std::ofstream(damaged, std::ios::binary) << text;
        auto copy = std::make_shared<host::Form>("frmMain");
        try {
            host::loadFormFile(*copy, damaged);
            ADD_FAILURE() << "loaded";
        } catch (const host::FormFileError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        EXPECT_TRUE(copy->ownedControls().empty());
    }
    std::filesystem::remove(damaged);
}

}  // namespace
