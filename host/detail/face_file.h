#pragma once
// The glyphs of the faces a program drew with, kept on disk between runs, so that a later
// start draws its first frame without setting up the font configuration (parsing it and
// filling the platform's font database is most of what a first text costs).
//
// The file holds what raster_text.cpp made of each face: its cell, its lines and the covered
// pixels of each character it rendered. It is used only while everything that decided those
// pixels is as it was when it was written: the program file and the text libraries, the
// platform, the screen's settings and the variables that steer fonts (compared as text), and
// every file and folder of the font configuration, the font folders and the faces' own font
// files (compared by identity: device, inode, size, modification time; a file that was absent
// must still be absent). Anything else (a damaged, cut short or foreign file) is not used
// either: the faces are then made afresh and the file is written again.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host::detail {

struct StoredRun {
    int16_t dy = 0, x0 = 0, x1 = 0;   // row below the cell's top, columns [x0, x1) from the pen
};

struct StoredGlyph {
    uint8_t codePoint = 0;
    int32_t advance = 0;
    std::vector<StoredRun> runs;
};

struct StoredFace {
    // What identifies the face (as raster_text.cpp looks it up).
    std::string name;
    float size = 0;
    int16_t weight = 400;
    bool italic = false;
    int32_t pixelSize = 0, scale = 1;
    // What it was made into.
    int32_t ascent = 0, height = 0, underlineRow = 0, strikeRow = 0, lineWidth = 1;
    std::vector<StoredGlyph> glyphs;
    // The family the platform resolved the face to (its font files are watched).
    std::string family;
};

// A file or folder whose identity the stored glyphs depend on: "-" when it was absent.
struct WatchedFile {
    std::string path, identity;
};

struct FaceFile {
    std::string environment;            // fontEnvironment() when written
    std::vector<WatchedFile> watched;
    std::vector<StoredFace> faces;
};

// The bytes of a face file, and back: nullopt for anything that is not a whole, intact file of
// this format (checked to the last byte), or whose values could not have been made here.
std::string encodeFaceFile(const FaceFile& file);
std::optional<FaceFile> decodeFaceFile(std::string_view bytes);

// The identity of a path as stored in WatchedFile ("-" when it does not exist).
std::string fileIdentity(const std::string& path);

// Everything that steers the platform's fonts and can be compared as text: the toolkit's
// version, the window system, the screen's pixel ratio (and on X the font resources), the
// environment variables read by the font configuration and the toolkit.
std::string fontEnvironment();

// What to watch for faces resolved to these families: the program, the text libraries, the
// font configuration's files and folders, the font folders and the families' font files.
// Empty when the font configuration cannot be asked (nothing is then kept).
std::vector<WatchedFile> watchedFilesFor(const std::vector<std::string>& families);

// The running program's own file.
std::string programFilePath();

// Where this program's face file lives for this environment: under XDG_CACHE_HOME (else
// ~/.cache); empty when there is neither.
std::string faceFilePath(const std::string& environment);

// The face file at path if it is intact, written for this environment, and nothing it
// watches has changed; nullopt otherwise.
std::optional<FaceFile> readValidFaceFile(const std::string& path, const std::string& environment);
// Writes the file whole or not at all (a temporary file renamed over it). False on failure.
bool writeFaceFile(const std::string& path, const FaceFile& file);

// The faces in use (raster_text.cpp). saveFaces writes them when this run made any face or
// glyph that the file lacked (the application does so before it closes); forgetFaces drops
// every face in memory and the file's contents read, as if the program had just started;
// facesReadFromFile counts the faces in use that came from the file.
void saveFaces();
void forgetFaces();
int facesReadFromFile();

}  // namespace host::detail
