#pragma once
// The host's picture object: a bitmap, icon, cursor or JPEG/PNG image, read through the
// platform's image readers. A handle of 0 means "no picture".

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "host/object.h"

namespace host {

class Picture;
using PictureRef = std::shared_ptr<Picture>;

// A block of pixels, 0x00RRGGBB (or 0xAARRGGBB where alpha matters), row by row.
//
// width, height and data are device pixels. `scale` is how many device pixels, across and
// down, stand for one logical pixel (1, or 2 on a screen of twice the density); drawing
// (host/detail/raster.h) takes logical coordinates and covers the device pixels under them.
struct Pixels {
    int width = 0, height = 0;
    std::vector<uint32_t> data;
    int scale = 1;
    Pixels() = default;
    Pixels(int w, int h, uint32_t fill = 0) : width(w), height(h), data(size_t(w) * size_t(h), fill) {}
    // A block of logicalWidth x logicalHeight logical pixels at a device scale.
    static Pixels atScale(int logicalWidth, int logicalHeight, int deviceScale, uint32_t fill = 0) {
        Pixels p(logicalWidth * deviceScale, logicalHeight * deviceScale, fill);
        p.scale = deviceScale;
        return p;
    }
    int logicalWidth() const { return scale == 1 ? width : width / scale; }
    int logicalHeight() const { return scale == 1 ? height : height / scale; }
    uint32_t at(int x, int y) const { return data[size_t(y) * size_t(width) + size_t(x)]; }
    uint32_t& at(int x, int y) { return data[size_t(y) * size_t(width) + size_t(x)]; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    bool empty() const { return width <= 0 || height <= 0; }
};

enum class PictureType : int16_t { None = 0, Bitmap = 1, Metafile = 2, Icon = 3 };

class Picture : public Object {
public:
    // An image in 0xAARRGGBB; hasAlpha says whether the alpha channel carries a mask. Every
    // picture gets a handle of its own, never 0.
    Picture(Pixels argb, PictureType type, bool hasAlpha, std::string sourcePath = {});
    ~Picture() override;
    const ClassInfo& classInfo() const override;

    int32_t Handle() const { return handle_; }
    PictureType Type() const { return type_; }
    // Size in logical pixels (a surface's image at device scale 2 has twice as many device
    // pixels across).
    int pixelWidth() const { return pixels_.logicalWidth(); }
    int pixelHeight() const { return pixels_.logicalHeight(); }
    // Natural size in twips (pixels x Screen.TwipsPerPixelX/Y). Late-bound Width and Height
    // give the size in hundredths of a millimetre, as the runtime's picture object did.
    float widthTwips() const;
    float heightTwips() const;
    // The pixels at logical size: of a picture at device scale 2, the top-left device pixel
    // of every 2 x 2 block (what Point reads on the surface it was taken from).
    const Pixels& argb() const {
        if (lent_) takeCopy();
        return pixels_.scale == 1 ? pixels_ : logicalPixels();
    }
    // The pixels at the picture's own device scale, for drawing.
    const Pixels& devicePixels() const {
        if (lent_) takeCopy();
        return pixels_;
    }
    bool hasAlpha() const { return hasAlpha_; }

    // Host side: an opaque picture of pixels (0x00RRGGBB) that stay another's, a surface's
    // image, until the picture is first read or the lender changes them. Drawing the picture
    // meanwhile reads them where they are, which spares copying them twice.
    void lendPixels(const Pixels& rgb);
    // The lent pixels while the picture has no copy of its own (null otherwise).
    const Pixels* lentPixels() const { return lent_; }
    // The lender is about to change its pixels or to go: the picture copies them now.
    void takeCopy() const;
    // The file this picture was read from, if any (form files refer to it when saving).
    const std::string& sourcePath() const { return source_; }
    void setSourcePath(std::string p) { source_ = std::move(p); }

private:
    const Pixels& logicalPixels() const;

    mutable Pixels pixels_;
    mutable Pixels logical_;   // argb() of a picture at device scale > 1, made when first asked
    mutable const Pixels* lent_ = nullptr;
    PictureType type_;
    bool hasAlpha_;
    std::string source_;
    int32_t handle_;
};

// Fallible read of a picture file (ICO, CUR, BMP, JPEG, PNG).
struct PictureResult {
    PictureRef picture;      // null on failure
    std::string error;       // names the file and what was wrong
    explicit operator bool() const { return bool(picture); }
};
PictureResult readPictureFile(const std::string& path);

// The runtime's LoadPicture: "" gives Nothing; a missing file raises 53, an unreadable one 481.
PictureRef LoadPicture(const std::string& path);

// A picture made from pixels drawn by the program (the Image of a surface): 0x00RRGGBB in,
// held as opaque 0xFFRRGGBB.
PictureRef makeBitmap(const Pixels& rgb);

// What a window shows now, its child windows included, as a picture (to print a control's
// face, for example); null when the handle names no window.
using HWND = int32_t;
PictureRef pictureOfWindow(HWND hwnd);

}  // namespace host
