// The face file's format, what it is checked against, and reading and writing it whole.
//
// Format (this machine's byte order; the file never leaves it): the magic "ZKFACES\n", the
// format's version, then the environment text, the watched files (path, identity), the faces
// (key, cell, glyphs with their runs), and last a 64-bit FNV-1a checksum of every byte before
// it. Strings are a 32-bit length and their bytes.

#include "host/detail/face_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <memory>
#include <set>

namespace host::detail {

namespace {

constexpr char kMagic[8] = {'Z', 'K', 'F', 'A', 'C', 'E', 'S', '\n'};
// Raise with any change to the format or to how raster_text.cpp makes a face's glyphs.
constexpr uint32_t kVersion = 1;

// Bounds no face made here exceeds; a value beyond them means the file is not one of ours.
constexpr int32_t kMaxPixels = 8192;
constexpr size_t kMaxFaces = 256, kMaxWatched = 100000, kMaxText = 1 << 20, kMaxFileBytes = 64 << 20;

uint64_t fnv1a(std::string_view bytes) {
    uint64_t h = 1469598103934665603ull;
    for (const char c : bytes) {
        h ^= uint8_t(c);
        h *= 1099511628211ull;
    }
    return h;
}

class Writer {
public:
    template <class T>
    void put(T v) { out_.append(reinterpret_cast<const char*>(&v), sizeof v); }
    void text(std::string_view s) {
        put(uint32_t(s.size()));
        out_.append(s);
    }
    std::string take() {
        put(fnv1a(out_));
        return std::move(out_);
    }

private:
    std::string out_;
};

class Reader {
public:
    explicit Reader(std::string_view in) : in_(in) {}
    template <class T>
    bool get(T& v) {
        if (in_.size() - pos_ < sizeof v) return false;
        std::memcpy(&v, in_.data() + pos_, sizeof v);
        pos_ += sizeof v;
        return true;
    }
    bool text(std::string& s) {
        uint32_t n = 0;
        if (!get(n) || n > kMaxText || in_.size() - pos_ < n) return false;
        s.assign(in_.data() + pos_, n);
        pos_ += n;
        return true;
    }
    size_t left() const { return in_.size() - pos_; }

private:
    std::string_view in_;
    size_t pos_ = 0;
};

bool inRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

void encodeFace(Writer& w, const StoredFace& f) {
    w.text(f.name);
    w.put(f.size);
    w.put(f.weight);
    w.put(uint8_t(f.italic));
    w.put(f.pixelSize);
    w.put(f.scale);
    w.put(f.ascent);
    w.put(f.height);
    w.put(f.underlineRow);
    w.put(f.strikeRow);
    w.put(f.lineWidth);
    w.text(f.family);
    w.put(uint32_t(f.glyphs.size()));
    for (const StoredGlyph& g : f.glyphs) {
        w.put(g.codePoint);
        w.put(g.advance);
        w.put(uint32_t(g.runs.size()));
        for (const StoredRun& r : g.runs) {
            w.put(r.dy);
            w.put(r.x0);
            w.put(r.x1);
        }
    }
}

// Whether a face could have been made here: its cell holds its lines, each character's
// ink lies within the scratch image it was rendered in, no character comes twice.
bool plausible(const StoredFace& f) {
    if (!inRange(f.pixelSize, 1, kMaxPixels) || !inRange(f.scale, 1, 16) || !inRange(f.height, 1, kMaxPixels * 4) ||
        !inRange(f.ascent, 0, f.height) || !inRange(f.lineWidth, 1, f.height) ||
        !inRange(f.underlineRow, 0, f.height - f.lineWidth) || !inRange(f.strikeRow, 0, f.height - f.lineWidth) ||
        f.glyphs.size() > 256)
        return false;
    const int32_t pad = f.pixelSize * f.scale + 2;
    std::set<uint8_t> seen;
    for (const StoredGlyph& g : f.glyphs) {
        if (!seen.insert(g.codePoint).second || !inRange(g.advance, 0, kMaxPixels * 4)) return false;
        for (const StoredRun& run : g.runs)
            if (run.x0 >= run.x1 || !inRange(run.x0, -pad, g.advance + pad) || !inRange(run.x1, -pad, g.advance + pad) ||
                !inRange(run.dy, -pad, f.height + pad))
                return false;
    }
    return true;
}

bool decodeFace(Reader& r, StoredFace& f) {
    uint8_t italic = 0;
    uint32_t glyphs = 0;
    if (!r.text(f.name) || !r.get(f.size) || !r.get(f.weight) || !r.get(italic) || !r.get(f.pixelSize) ||
        !r.get(f.scale) || !r.get(f.ascent) || !r.get(f.height) || !r.get(f.underlineRow) || !r.get(f.strikeRow) ||
        !r.get(f.lineWidth) || !r.text(f.family) || !r.get(glyphs) || italic > 1 || glyphs > 256)
        return false;
    f.italic = italic != 0;
    f.glyphs.resize(glyphs);
    for (StoredGlyph& g : f.glyphs) {
        uint32_t runs = 0;
        if (!r.get(g.codePoint) || !r.get(g.advance) || !r.get(runs) || runs > r.left() / (3 * sizeof(int16_t)))
            return false;
        g.runs.resize(runs);
        for (StoredRun& run : g.runs)
            if (!r.get(run.dy) || !r.get(run.x0) || !r.get(run.x1)) return false;
    }
    return plausible(f);
}

}  // namespace

std::string encodeFaceFile(const FaceFile& file) {
    Writer w;
    for (const char c : kMagic) w.put(c);
    w.put(kVersion);
    w.text(file.environment);
    w.put(uint32_t(file.watched.size()));
    for (const WatchedFile& f : file.watched) {
        w.text(f.path);
        w.text(f.identity);
    }
    // A face reading would refuse (none made here should be) is left out rather than
    // spoiling the file.
    const auto kept = std::count_if(file.faces.begin(), file.faces.end(), plausible);
    w.put(uint32_t(kept));
    for (const StoredFace& f : file.faces)
        if (plausible(f)) encodeFace(w, f);
    return w.take();
}

std::optional<FaceFile> decodeFaceFile(std::string_view bytes) {
    if (bytes.size() < sizeof kMagic + sizeof(uint32_t) + sizeof(uint64_t)) return std::nullopt;
    if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return std::nullopt;
    uint64_t sum = 0;
    std::memcpy(&sum, bytes.data() + bytes.size() - sizeof sum, sizeof sum);
    const std::string_view body = bytes.substr(0, bytes.size() - sizeof sum);
    if (fnv1a(body) != sum) return std::nullopt;
    Reader r(body.substr(sizeof kMagic));
    uint32_t version = 0, watched = 0, faces = 0;
    FaceFile file;
    if (!r.get(version) || version != kVersion || !r.text(file.environment) || !r.get(watched) ||
        watched > kMaxWatched)
        return std::nullopt;
    file.watched.resize(watched);
    for (WatchedFile& f : file.watched)
        if (!r.text(f.path) || !r.text(f.identity) || f.path.empty()) return std::nullopt;
    if (!r.get(faces) || faces > kMaxFaces) return std::nullopt;
    file.faces.resize(faces);
    for (StoredFace& f : file.faces)
        if (!decodeFace(r, f)) return std::nullopt;
    if (r.left() != 0) return std::nullopt;
    return file;
}

std::string fileIdentity(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return "-";
    char buf[128];
    std::snprintf(buf, sizeof buf, "%llu %llu %lld %lld.%09ld", (unsigned long long)st.st_dev,
                  (unsigned long long)st.st_ino, (long long)st.st_size, (long long)st.st_mtim.tv_sec,
                  (long)st.st_mtim.tv_nsec);
    return buf;
}

std::string programFilePath() {
    std::error_code ec;
    const auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.string();
}

std::string faceFilePath(const std::string& environment) {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    const std::string folder = cache && *cache ? std::string(cache) : home && *home ? std::string(home) + "/.cache" : "";
    const std::string program = std::filesystem::path(programFilePath()).filename().string();
    if (folder.empty() || program.empty()) return {};
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", (unsigned long long)fnv1a(environment));
    return folder + "/zkcontrols/faces/" + program + "-" + hash;
}

std::optional<FaceFile> readValidFaceFile(const std::string& path, const std::string& environment) {
    if (path.empty()) return std::nullopt;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxFileBytes) return std::nullopt;
    // Plain C files, not streams: a stream would set up the C++ locale machinery, which
    // nothing else in a later start needs.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!in) return std::nullopt;
    std::string bytes(size_t(size) + 1, '\0');   // one more: a file that grew meanwhile reads longer
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), in.get()));
    if (std::ferror(in.get())) return std::nullopt;
    std::optional<FaceFile> file = decodeFaceFile(bytes);
    if (!file || file->environment != environment || file->watched.empty()) return std::nullopt;
    for (const WatchedFile& f : file->watched)
        if (fileIdentity(f.path) != f.identity) return std::nullopt;
    return file;
}

bool writeFaceFile(const std::string& path, const FaceFile& file) {
    if (path.empty()) return false;
    std::error_code ec;
    const std::filesystem::path target(path);
    std::filesystem::create_directories(target.parent_path(), ec);
    if (ec) return false;
    // Programs of the same name may write at once: each through its own temporary file.
    const std::string temp = path + ".tmp" + std::to_string(::getpid());
    {
        std::FILE* out = std::fopen(temp.c_str(), "wb");
        if (!out) return false;
        const std::string bytes = encodeFaceFile(file);
        const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
        if (std::fclose(out) != 0 || !written) {
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, target, ec);
    if (!ec) return true;
    std::filesystem::remove(temp, ec);
    return false;
}

}  // namespace host::detail
