#include "host/globals.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>

#include <bit>
#include <filesystem>
#include <map>

#include "host/errors.h"
#include "host/os.h"

namespace host {

// ---- App ----------------------------------------------------------------------------------

namespace {

std::string& appTitle() {
    static std::string title = "ZkDemo";
    return title;
}

std::string& appPath() {
    static std::string path = [] {
        std::error_code ec;
        const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        return ec ? std::filesystem::current_path().string() : exe.parent_path().string();
    }();
    return path;
}

}  // namespace

std::string App::Title() { return appTitle(); }
void App::setTitle(const std::string& t) { appTitle() = t; }
std::string App::Path() { return appPath(); }
void App::setPath(const std::string& p) { appPath() = p; }

// ---- Screen -------------------------------------------------------------------------------

namespace {

// Without a window system (a tool run before the application starts) the screen is taken
// as the classic 800 x 600 at 96 dots per inch.
constexpr int kFallbackWidth = 800, kFallbackHeight = 600;
constexpr float kFallbackTwipsPerPixel = 15;

QScreen* primaryScreen() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return nullptr;
    return QGuiApplication::primaryScreen();
}

float twipsPerPixel(double dpi) { return dpi > 0 ? float(1440.0 / dpi) : kFallbackTwipsPerPixel; }

}  // namespace

float Screen::TwipsPerPixelX() {
    QScreen* s = primaryScreen();
    return s ? twipsPerPixel(s->logicalDotsPerInchX()) : kFallbackTwipsPerPixel;
}

float Screen::TwipsPerPixelY() {
    QScreen* s = primaryScreen();
    return s ? twipsPerPixel(s->logicalDotsPerInchY()) : kFallbackTwipsPerPixel;
}

float Screen::Width() {
    QScreen* s = primaryScreen();
    return float(s ? s->geometry().width() : kFallbackWidth) * TwipsPerPixelX();
}

float Screen::Height() {
    QScreen* s = primaryScreen();
    return float(s ? s->geometry().height() : kFallbackHeight) * TwipsPerPixelY();
}

// ---- Settings -----------------------------------------------------------------------------

namespace {

// Settings files found malformed, with the bytes they had then. The platform keeps a parsed
// file cached while it is unchanged and reports the format error only once, so the record
// keeps refusing the same broken file until someone changes it.
std::map<QString, QByteArray>& brokenSettingsFiles() {
    static std::map<QString, QByteArray> files;
    return files;
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One INI file per application in the settings folder; a section is a group of it.
class SettingsFile {
public:
    SettingsFile(const std::string& app, const std::string& section) {
        if (app.empty() || section.empty()) raiseError(err::InvalidProcedureCall);
        std::string name = app;
        // The application name becomes a file name: nothing in it may leave the folder.
        for (char& c : name)
            if (c == '/' || c == '\\') c = '_';
        path_ = QDir(QString::fromStdString(os().settingsFolder())).filePath(QString::fromStdString(name) + ".ini");

        auto known = brokenSettingsFiles().find(path_);
        if (known != brokenSettingsFiles().end()) {
            if (fileBytes(path_) == known->second) fail("cannot be read (malformed)");
            brokenSettingsFiles().erase(known);
        }
        settings_.emplace(path_, QSettings::IniFormat);
        // The file is read on first use; reading it now lets a broken file stop every access,
        // before a write could replace it with what little of it could be parsed.
        settings_->allKeys();
        if (settings_->status() == QSettings::FormatError) {
            brokenSettingsFiles()[path_] = fileBytes(path_);
            fail("cannot be read (malformed)");
        }
        if (settings_->status() != QSettings::NoError) fail("cannot be read");
        settings_->beginGroup(QString::fromStdString(section));
    }

    QSettings* operator->() { return &*settings_; }

    void commit() {
        settings_->sync();
        if (settings_->status() != QSettings::NoError) fail("cannot be written");
    }

private:
    // A broken settings file is left as it is (nothing in it is lost) and named in the error.
    [[noreturn]] void fail(const char* what) {
        raiseError(err::PathFileAccess, "Settings file '" + path_.toStdString() + "' " + what);
    }

    QString path_;
    std::optional<QSettings> settings_;
};

std::optional<std::string> readSetting(const std::string& app, const std::string& section, const std::string& key) {
    if (key.empty()) raiseError(err::InvalidProcedureCall);
    SettingsFile f(app, section);
    const QString k = QString::fromStdString(key);
    if (!f->contains(k)) return std::nullopt;
    const QVariant v = f->value(k);
    // A hand-edited value with commas reads as a list; it is text all the same.
    if (v.typeId() == QMetaType::QStringList) return v.toStringList().join(",").toStdString();
    return v.toString().toStdString();
}

}  // namespace

std::string GetSetting(const std::string& app, const std::string& section, const std::string& key,
                       const std::string& defaultValue) {
    return readSetting(app, section, key).value_or(defaultValue);
}

std::optional<std::string> GetSettingIfPresent(const std::string& app, const std::string& section,
                                               const std::string& key) {
    return readSetting(app, section, key);
}

void SaveSetting(const std::string& app, const std::string& section, const std::string& key,
                 const std::string& value) {
    if (key.empty()) raiseError(err::InvalidProcedureCall);
    SettingsFile f(app, section);
    f->setValue(QString::fromStdString(key), QString::fromStdString(value));
    f.commit();
}

void DeleteSetting(const std::string& app, const std::string& section, const std::string& key) {
    SettingsFile f(app, section);
    // Inside the section's group, "" names the whole group.
    f->remove(QString::fromStdString(key));
    f.commit();
}

// ---- Random numbers -----------------------------------------------------------------------

namespace {

// The classic runtime's 24-bit linear congruential generator.
constexpr uint32_t kInitialSeed = 327680;
uint32_t g_rnd = kInitialSeed;

uint32_t mixSeed(uint32_t state, double seed) {
    const uint64_t bits = std::bit_cast<uint64_t>(seed);
    const uint32_t high = uint32_t(bits >> 32);
    const uint32_t mixed = ((high & 0xFFFFu) ^ (high >> 16)) << 8;
    return (state & 0xFF0000FFu) | (mixed & 0x00FFFF00u);
}

}  // namespace

void Randomize(std::optional<double> seed) {
    if (seed) {
        // The classic runtime kept the low byte of the previous state, so the same seed could
        // give different sequences; starting from the initial state makes a seed reproducible.
        g_rnd = mixSeed(kInitialSeed, *seed);
    } else {
        g_rnd = mixSeed(g_rnd, os().secondsSinceMidnight());
    }
}

float Rnd() {
    g_rnd = (g_rnd * 1140671485u + 12820163u) & 0x00FFFFFFu;
    return float(g_rnd) / 16777216.0f;
}

}  // namespace host
