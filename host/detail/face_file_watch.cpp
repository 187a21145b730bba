// What a face file is checked against: the environment that steers the platform's fonts,
// and the files whose change could change a glyph.
//
// The font configuration's own lists (its files, folders and fonts) come from the library the
// toolkit uses for its font database (font_config.h); a program without it keeps no file.

#include "host/detail/face_file.h"
#include "host/detail/font_config.h"

#include <QGuiApplication>
#include <QScreen>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string_view>

#if defined(ZK_HAVE_XCB)
#include "host/detail/x11.h"
#endif

// Builds the two things a face file is compared against: a text of the settings in force, and a
// list of paths with their identities. fontEnvironment writes one line per setting.
// watchedFilesFor has its helpers append paths to one shared vector, and only then drops repeats
// and takes identities, so the helpers need not care about duplicates. An empty list means
// failure, and readValidFaceFile refuses a file that watches nothing.
extern char** environ;

namespace host::detail {

namespace {

void addPaths(const FontConfig& fc, void* list, std::vector<std::string>& out) {
    // Consumes the list: each string is copied into out before done gives the list up, so callers
    // pass a fresh list and must not use it again.
    if (!list) return;
    while (unsigned char* s = fc.next(list)) out.emplace_back(reinterpret_cast<const char*>(s));
    fc.done(list);
}

// The font files of the configuration's fonts that belong to one of the families.
void addFamilyFiles(const FontConfig& fc, void* config, const std::vector<std::string>& families,
                    std::vector<std::string>& out) {
    for (const int set : {kFcSetSystem, kFcSetApplication}) {
        const FcFontSet* fonts = fc.fonts(config, set);
        if (!fonts) continue;
        for (int i = 0; i < fonts->nfont; ++i) {
            bool member = false;
            unsigned char* s = nullptr;
            // A font can carry several family names, so n steps through them until one matches or
            // patternString finds no more. The same s then receives the file path.
            for (int n = 0; !member && fc.patternString(fonts->fonts[i], "family", n, &s) == kFcResultMatch; ++n)
                for (const std::string& family : families)
                    if (QString::fromUtf8(reinterpret_cast<const char*>(s)).compare(QString::fromStdString(family), Qt::CaseInsensitive) == 0)
                        member = true;
            if (member && fc.patternString(fonts->fonts[i], "file", 0, &s) == kFcResultMatch)
                out.emplace_back(reinterpret_cast<const char*>(s));
        }
    }
}

// The files of the shared libraries whose code shapes and draws the glyphs.
void addTextLibraries(std::vector<std::string>& out) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> maps(std::fopen("/proc/self/maps", "r"), &std::fclose);
    if (!maps) return;
    char* buffer = nullptr;
    size_t capacity = 0;
    // getline reuses and grows one buffer, freed after the loop. As n is above 0 here, buffer[n -
    // 1] is a valid index.
    for (ssize_t n; (n = ::getline(&buffer, &capacity, maps.get())) > 0;) {
        const std::string_view line(buffer, size_t(n) - (buffer[n - 1] == '\n' ? 1 : 0));
        // The path is the last column of a maps line and starts at its first slash; a line without
        // one maps no file. A library appears once per mapped segment, so its path can be added
        // several times.
        const size_t slash = line.find('/');
        if (slash == std::string::npos) continue;
        const std::string path(line.substr(slash));
        const std::string name = std::filesystem::path(path).filename().string();
        // Matched as a prefix because the mapped name usually carries a version, as in
        // libfreetype.so.6.
        for (const char* lib : {"libQt6Core.so", "libQt6Gui.so", "libfreetype.so", "libfontconfig.so", "libharfbuzz.so"})
            if (name.rfind(lib, 0) == 0) out.push_back(path);
    }
    std::free(buffer);
}

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// Takes the name without its value. QT_SCALE_FACTOR passes by its prefix, while HOME must match in
// full, so HOMEPAGE does not.
bool steersFonts(std::string_view name) {
    for (const char* prefix : {"QT_", "FONTCONFIG_", "FC_"})
        if (name.rfind(prefix, 0) == 0) return true;
    for (const char* exact : {"HOME", "LANG", "LANGUAGE", "LC_ALL", "LC_CTYPE", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS",
                              "XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION"})
        if (name == exact) return true;
    return false;
}

#if defined(ZK_HAVE_XCB)
// The X resources that set the toolkit's font rendering (antialiasing, hinting, sub-pixels).
std::string xFontResources() {
    xcb_connection_t* c = x11::connection();
    if (!c) return {};
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen) return {};
    // The length is in 32-bit units: 1 << 16 of them allow up to 262144 bytes.
    auto r = x11::reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, screen->root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, 1 << 16), nullptr));
    if (!r) return {};
    const std::string all(static_cast<const char*>(xcb_get_property_value(r.get())),
                          size_t(xcb_get_property_value_length(r.get())));
    std::string kept;
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find('\n', start);
        if (end == std::string::npos) end = all.size();
        // Keeps only the Xft lines, so a change to other resources leaves the environment text as
        // it was.
        if (all.compare(start, 4, "Xft.") == 0) kept += "xres " + all.substr(start, end - start) + "\n";
        start = end + 1;
    }
    return kept;
}
#endif

}  // namespace

// The text is compared whole and also hashed into the face file's name, so any change to its
// wording or order makes existing files unusable. Called before the application object exists, it
// lacks the platform and screen lines and so differs from a later call.
std::string fontEnvironment() {
    std::string e = "qt " + std::string(qVersion()) + "\n";
    if (qGuiApp) {
        e += "platform " + QGuiApplication::platformName().toStdString() + "\n";
        if (const QScreen* s = QGuiApplication::primaryScreen())
            e += "screen " + std::to_string(s->devicePixelRatio()) + " " + std::to_string(s->logicalDotsPerInch()) + "\n";
#if defined(ZK_HAVE_XCB)
        if (QGuiApplication::platformName() == QLatin1String("xcb")) e += xFontResources();
#endif
    }
    std::vector<std::string> vars;
    for (char** p = environ; p && *p; ++p) {
        const std::string_view v(*p);
        if (steersFonts(v.substr(0, v.find('=')))) vars.emplace_back(v);
    }
    // The order of environ carries no meaning; sorting keeps equal settings giving equal text.
    std::sort(vars.begin(), vars.end());
    for (const std::string& v : vars) e += "env " + v + "\n";
    return e;
}

std::vector<WatchedFile> watchedFilesFor(const std::vector<std::string>& families) {
    const FontConfig* fc = FontConfig::loaded();
    void* config = fc ? fc->getCurrent() : nullptr;
    if (!config) return {};
    // Keep the program first: the last check takes the front entry for the program's.
    std::vector<std::string> paths{programFilePath()};
    addTextLibraries(paths);
    addPaths(*fc, fc->configFiles(config), paths);
    addPaths(*fc, fc->configDirs(config), paths);
    addPaths(*fc, fc->fontDirs(config), paths);
    // Where a user's own configuration and fonts would go, present or not: adding one there
    // changes what the configuration resolves.
    const std::string home = env("HOME");
    // A variable set to nothing counts as unset: with HOME=/home/u and XDG_CONFIG_HOME empty, this
    // gives /home/u/.config.
    const std::string configHome = env("XDG_CONFIG_HOME").empty() ? home + "/.config" : env("XDG_CONFIG_HOME");
    const std::string dataHome = env("XDG_DATA_HOME").empty() ? home + "/.local/share" : env("XDG_DATA_HOME");
    for (const std::string& p : {configHome + "/fontconfig", configHome + "/fontconfig/fonts.conf",
                                 configHome + "/fontconfig/conf.d", home + "/.fonts.conf", home + "/.fonts.conf.d",
                                 home + "/.fonts", dataHome + "/fonts"})
        paths.push_back(p);
    addFamilyFiles(*fc, config, families, paths);

    std::vector<WatchedFile> watched;
    std::set<std::string> seen;
    // The first occurrence of a path is kept, in order. An absent path is stored with "-", so its
    // later appearance is noticed as a change.
    for (const std::string& p : paths)
        if (!p.empty() && seen.insert(p).second) watched.push_back({p, fileIdentity(p)});
    if (watched.empty() || watched.front().identity == "-") return {};   // the program's own file must be known
    return watched;
}

}  // namespace host::detail
