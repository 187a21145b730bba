// The faces kept on disk between runs: a later run draws the same pixels from the file as the
// platform's fonts drew, and a damaged, foreign or outdated file is not used.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/detail/face_file.h"
#include "host/detail/raster.h"
#include "host/font.h"
#include "host/picture.h"

using namespace host;
namespace fs = std::filesystem;

namespace {

// What a form's captions and texts look like: the stored forms' dialog face (a substitute is
// drawn), a face the machine has in bold italic with its lines, and both at device scale 2.
struct Drawn {
    std::vector<uint32_t> pixels;
    std::vector<int> widths, heights;
    bool operator==(const Drawn&) const = default;
};

Drawn draw(const std::string& text) {
    const Font dialog("MS Sans Serif", 8.25f);
    Font styled("DejaVu Sans", 12, 700, true, true, true);
    Drawn d;
    for (const int scale : {1, 2}) {
        Pixels p = Pixels::atScale(200, 60, scale, 0xFFFFFF);
        detail::drawText(p, 2, 2, text, dialog, 0x000080);
        detail::drawText(p, 2, 24, text, styled, 0x800000, 0x00FF00);
        d.pixels.insert(d.pixels.end(), p.data.begin(), p.data.end());
    }
    for (const Font* f : {&dialog, static_cast<const Font*>(&styled)}) {
        d.widths.push_back(detail::textWidthPixels(*f, text));
        d.heights.push_back(detail::textHeightPixels(*f, text));
    }
    return d;
}

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void writeAll(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

// The file's own checksum over everything before it, so that a test can change a value and
// still present an intact file.
void reseal(std::string& bytes) {
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < bytes.size() - 8; ++i) h = (h ^ uint8_t(bytes[i])) * 1099511628211ull;
    std::memcpy(bytes.data() + bytes.size() - 8, &h, 8);
}

class FaceFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("zk_face_file_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "cache");
        setenv("XDG_CACHE_HOME", (dir_ / "cache").c_str(), 1);
        // The user's font configuration folder is watched; here it is ours to change.
        setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
        detail::forgetFaces();
    }
    void TearDown() override {
        detail::forgetFaces();
        unsetenv("XDG_CONFIG_HOME");
        fs::remove_all(dir_);
    }
    // A first run: faces made by the platform, then kept.
    Drawn firstRun(const std::string& text) {
        detail::forgetFaces();
        Drawn d = draw(text);
        EXPECT_EQ(detail::facesReadFromFile(), 0);
        detail::saveFaces();
        return d;
    }
    fs::path facePath() const {
        std::vector<fs::path> files;
        for (const auto& e : fs::recursive_directory_iterator(dir_ / "cache"))
            if (e.is_regular_file()) files.push_back(e.path());
        EXPECT_EQ(files.size(), 1u);
        return files.empty() ? fs::path() : files.front();
    }
    // A later run: what it draws, and how many of its faces came from the file.
    std::pair<Drawn, int> laterRun(const std::string& text) {
        detail::forgetFaces();
        Drawn d = draw(text);
        return {d, detail::facesReadFromFile()};
    }

    fs::path dir_;
};

TEST_F(FaceFileTest, ALaterRunDrawsFromTheFileWhatThePlatformDrew) {
    const Drawn others = firstRun("Zoom 0123 xyz");
    fs::remove(facePath());
    const Drawn first = firstRun("&Please Press <P>");
    ASSERT_TRUE(fs::exists(facePath()));
    auto [later, fromFile] = laterRun("&Please Press <P>");
    EXPECT_EQ(fromFile, 4);   // two fonts at two scales
    EXPECT_EQ(later, first);
    // Characters the file lacks are rendered for a face read from it as for a fresh face.
    auto [more, fromFile2] = laterRun("Zoom 0123 xyz");
    EXPECT_EQ(fromFile2, 4);
    EXPECT_EQ(more, others);
}

TEST_F(FaceFileTest, ADamagedOrForeignFileIsNotUsedAndIsWrittenAgain) {
    const std::string text = "Display Progress";
    const Drawn first = firstRun(text);
    const fs::path path = facePath();
    const std::string good = readAll(path);
    ASSERT_GT(good.size(), 200u);
    ASSERT_TRUE(detail::decodeFaceFile(good));

    std::string version = good;   // another format's version, checksum intact
    version[8] ^= 0x7F;
    reseal(version);
    std::string height = good;    // a face taller than any made here, checksum intact
    {
        const auto file = *detail::decodeFaceFile(good);
        size_t at = 8 + 4 + 4 + file.environment.size() + 4;
        for (const auto& w : file.watched) at += 4 + w.path.size() + 4 + w.identity.size();
        at += 4 + 4 + file.faces[0].name.size() + 4 + 2 + 1 + 4 + 4 + 4;
        const int32_t huge = 1 << 30;
        std::memcpy(height.data() + at, &huge, 4);
        reseal(height);
    }
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"cut short in the middle", good.substr(0, good.size() / 2)},
        {"last byte missing", good.substr(0, good.size() - 1)},
        {"one byte more", good + "x"},
        {"a glyph's pixel changed", [&] { std::string b = good; b[b.size() * 3 / 4] ^= 0x01; return b; }()},
        {"the checksum changed", [&] { std::string b = good; b[b.size() - 3] ^= 0x10; return b; }()},
        {"not a face file", std::string(good.size(), 'A')},
        {"another version", version},
        {"an impossible face", height},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeAll(path, c.bytes);
        auto [later, fromFile] = laterRun(text);
        EXPECT_EQ(fromFile, 0);
        EXPECT_EQ(later, first);
        detail::saveFaces();
        EXPECT_TRUE(detail::decodeFaceFile(readAll(path)));
    }
}

TEST_F(FaceFileTest, AFileOutdatedByTheFontConfigurationOrEnvironmentIsNotUsed) {
    const std::string text = "ZkSplitter";
    const Drawn first = firstRun(text);
    const fs::path path = facePath();
    ASSERT_EQ(laterRun(text).second, 4);

    // The user adds a font configuration of their own.
    fs::create_directories(dir_ / "config" / "fontconfig");
    writeAll(dir_ / "config" / "fontconfig" / "fonts.conf", "<fontconfig/>\n");
    auto [later, fromFile] = laterRun(text);
    EXPECT_EQ(fromFile, 0);
    EXPECT_EQ(later, first);

    // A variable the font configuration reads: another environment, another file.
    detail::saveFaces();
    ASSERT_EQ(laterRun(text).second, 4);
    setenv("FC_LANG", "de", 1);
    auto [other, fromOther] = laterRun(text);
    unsetenv("FC_LANG");
    EXPECT_EQ(fromOther, 0);
    EXPECT_EQ(other, first);
    EXPECT_EQ(laterRun(text).second, 4);
}

}  // namespace
