// The main form's stored contents.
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

}  // namespace
