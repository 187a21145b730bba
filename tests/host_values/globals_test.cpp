// App, Screen, system colours, the per-user settings store and random numbers.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "host/color.h"
#include "host/errors.h"
#include "run_time_error.h"
#include "host/globals.h"
#include "host/testing/fake_os.h"

using namespace host;

namespace {

// Tests the program's global services: App, Screen, system colours, per-user settings and the
// random generator. The settings and clock tests run inside a FakeOsScope, whose settings folder
// and clock stand in for the real ones. A settings test calls the Save, Get and Delete functions,
// then looks at the ini file itself, through QSettings or as raw text from readFile, so that what
// reached the disk is checked too. App and the generator keep state between calls, so a test that
// changes the path puts it back and the random tests seed before they draw.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(App, TitleAndPathOfTheProgram) {
    EXPECT_EQ(App::Title(), "ZkDemo");
    // The path is that of the folder holding the test executable, not of the executable itself.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(App::Path()) / "test_host_values")) << App::Path();
    const std::string saved = App::Path();
    App::setPath("/srv/zk");
    EXPECT_EQ(App::Path(), "/srv/zk");
    App::setPath(saved);
}

TEST(Screen, TwipsFollowTheLogicalResolution) {
    QScreen* s = QGuiApplication::primaryScreen();
    ASSERT_NE(s, nullptr);
    // An inch has 1440 twips, so the factor is 1440 divided by the dots per inch; at 96 dpi that
    // is 15.
    EXPECT_FLOAT_EQ(Screen::TwipsPerPixelX(), float(1440.0 / s->logicalDotsPerInchX()));
    if (s->logicalDotsPerInchX() == 96) {
        EXPECT_EQ(Screen::TwipsPerPixelX(), 15.0f);
    }
    EXPECT_FLOAT_EQ(Screen::Width(), float(s->geometry().width()) * Screen::TwipsPerPixelX());
    EXPECT_FLOAT_EQ(Screen::Height(), float(s->geometry().height()) * Screen::TwipsPerPixelY());
}

TEST(Colours, SystemColoursResolveThroughTheTable) {
    host::testing::FakeOsScope fake;
    EXPECT_EQ(resolveColor(systemColor(syscolor::ButtonFace)), os().GetSysColor(syscolor::ButtonFace) & 0xFFFFFF);
    // The high bit marks a system colour and the low bits are its index: 0x80000018 is index 0x18,
    // or 24.
    EXPECT_EQ(resolveColor(0x80000018u), os().GetSysColor(24) & 0xFFFFFF);
    // Red sits in the lowest byte, so RGB(1, 2, 3) reads 0x030201.
    EXPECT_EQ(resolveColor(RGB(1, 2, 3)), 0x030201u);
    // A high byte of 0x02 is dropped and the 24 colour bits are kept.
    EXPECT_EQ(resolveColor(0x02112233u), 0x112233u);
    // Index 24 resolves above, while 25 is refused with an error instead of giving some default
    // colour.
    EXPECT_EQ(errorOf([] { resolveColor(0x80000019u); }), err::InvalidPropertyValue);
    EXPECT_EQ(errorOf([] { resolveColor(0xFFFFFFFFu); }), err::InvalidPropertyValue);
}

class Settings : public ::testing::Test {
protected:
    host::testing::FakeOsScope fake;
    std::string iniPath() { return fake->settingsDir + "/ZkDemo.ini"; }
};

TEST_F(Settings, SavedValuesReadBackAndSurviveANewReader) {
    EXPECT_EQ(GetSetting("ZkDemo", "frmMain", "Left", "none"), "none");
    EXPECT_FALSE(GetSettingIfPresent("ZkDemo", "frmMain", "Left"));
    SaveSetting("ZkDemo", "frmMain", "Left", "1234,5");
    SaveSetting("ZkDemo", "frmMain", "WindowState", "0");
    // The same key in a second section must not overwrite the first section's 0.
    SaveSetting("ZkDemo", "frmSplitter", "WindowState", "2");
    EXPECT_EQ(GetSetting("ZkDemo", "frmMain", "Left"), "1234,5");
    EXPECT_EQ(GetSettingIfPresent("ZkDemo", "frmSplitter", "WindowState"), "2");

    // QSettings reads an unquoted comma in an ini value as a list separator, and a two-item list
    // gives no text from toString. The comma must therefore have been written in a quoted form.
    QSettings fresh(QString::fromStdString(iniPath()), QSettings::IniFormat);
    EXPECT_EQ(fresh.value("frmMain/Left").toString(), "1234,5") << "a value with a comma stays one text";
    EXPECT_EQ(fresh.value("frmSplitter/WindowState").toString(), "2");
    const std::string text = readFile(iniPath());
    EXPECT_NE(text.find("[frmMain]"), std::string::npos) << text;
    EXPECT_NE(text.find("WindowState=0"), std::string::npos) << text;
}

TEST_F(Settings, DeletingAKeyOrAWholeSection) {
    SaveSetting("ZkDemo", "frmMain", "Left", "1");
    SaveSetting("ZkDemo", "frmMain", "Top", "2");
    SaveSetting("ZkDemo", "frmSplitter", "Top", "3");
    DeleteSetting("ZkDemo", "frmMain", "Left");
    EXPECT_FALSE(GetSettingIfPresent("ZkDemo", "frmMain", "Left"));
    EXPECT_EQ(GetSetting("ZkDemo", "frmMain", "Top"), "2");
    // Without a key the whole section goes, and other sections keep their values.
    DeleteSetting("ZkDemo", "frmMain");
    EXPECT_FALSE(GetSettingIfPresent("ZkDemo", "frmMain", "Top"));
    EXPECT_EQ(GetSetting("ZkDemo", "frmSplitter", "Top"), "3");
    DeleteSetting("ZkDemo", "frmMain", "NeverSaved");   // nothing there: nothing happens
}

TEST_F(Settings, ApplicationsAreKeptApartAndNamesCannotLeaveTheFolder) {
    SaveSetting("Other", "frmMain", "Left", "9");
    SaveSetting("../Escape", "s", "k", "v");
    EXPECT_EQ(GetSetting("ZkDemo", "frmMain", "Left", "-"), "-");
    EXPECT_EQ(GetSetting("../Escape", "s", "k"), "v");
    // Joined to the folder as it stands, "../Escape" would put Escape.ini one level up, which is
    // the folder searched here.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(fake->settingsDir).parent_path()))
        EXPECT_NE(entry.path().filename(), "Escape.ini");
    EXPECT_EQ(errorOf([] { SaveSetting("", "s", "k", "v"); }), err::InvalidProcedureCall);
    EXPECT_EQ(errorOf([] { GetSetting("ZkDemo", "", "k"); }), err::InvalidProcedureCall);
    EXPECT_EQ(errorOf([] { GetSetting("ZkDemo", "s", ""); }), err::InvalidProcedureCall);
}

TEST_F(Settings, ABrokenSettingsFileIsNamedInTheErrorAndLeftAsItWas) {
    std::filesystem::create_directories(fake->settingsDir);
    // The section header lacks its closing bracket, which makes the file malformed.
    const std::string broken = "[frmMain\nLeft=1200\n";
    {
        // The inner block closes the stream, so the text is on disk before the first attempt reads
        // it.
        std::ofstream out(iniPath());
        out << broken;
    }
    // The unary plus turns each lambda into a plain function pointer; without it the three would
    // have different types and could not share one list.
    for (auto* attempt : {+[] { GetSetting("ZkDemo", "frmMain", "Left"); },
                          +[] { SaveSetting("ZkDemo", "frmMain", "Left", "15"); },
                          +[] { DeleteSetting("ZkDemo", "frmMain"); }}) {
        try {
            attempt();
            ADD_FAILURE() << "no error";
        } catch (const HostError& e) {
            EXPECT_EQ(e.number(), err::PathFileAccess);
            EXPECT_NE(e.description().find(iniPath()), std::string::npos) << e.description();
            EXPECT_NE(e.description().find("malformed"), std::string::npos) << e.description();
        }
    }
    // Saving and deleting must fail before they write, or the user's damaged but repairable file
    // would be lost.
    EXPECT_EQ(readFile(iniPath()), broken);

    // Once the file is mended it is read again.
    {
        std::ofstream out(iniPath());
        out << "[frmMain]\nLeft=1200\n";
    }
    EXPECT_EQ(GetSetting("ZkDemo", "frmMain", "Left"), "1200");
}

TEST(Random, TheClassicGeneratorStepsAndSeedsReproducibly) {
    Randomize(42);
    std::vector<float> first;
    for (int i = 0; i < 5; ++i) first.push_back(Rnd());
    Randomize(42);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Rnd(), first[i]) << i;
    Randomize(43.5);
    EXPECT_NE(Rnd(), first[0]);

    // Each value is the next state of x = (x * 1140671485 + 12820163) mod 2^24, over 2^24.
    uint32_t x = uint32_t(Rnd() * 16777216.0f);
    // A float holds 24 significant bits, so multiplying by 2^24 gives the state back exactly. The
    // unsigned product wraps at 2^32, which leaves the low 24 bits right for the mask. From state
    // 0 the next would be 12820163, drawn as about 0.764.
    for (int i = 0; i < 100; ++i) {
        const float r = Rnd();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        x = (x * 1140671485u + 12820163u) & 0xFFFFFFu;
        ASSERT_EQ(uint32_t(r * 16777216.0f), x) << i;
    }
}

TEST(Random, ClockSeedsDifferAcrossTheDay) {
    host::testing::FakeOsScope fake;
    std::set<float> firsts;
    for (int64_t hour = 0; hour < 4; ++hour) {
        // Each round seeds with 0 first, so the rounds differ by the clock, which moves on one
        // hour (3600 * 1000 ms) each time.
        Randomize(0);
        fake->advance(3600 * 1000);
        Randomize();
        firsts.insert(Rnd());
    }
    // The set drops duplicates, so a size of 4 means that no two clock seeds gave the same first
    // number.
    EXPECT_EQ(firsts.size(), 4u);
}

}  // namespace
