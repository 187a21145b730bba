#pragma once
// A surface without a window: a white canvas in pixels with black ink, AutoRedraw on, and
// helpers that read back what it shows.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include "host/color.h"
#include "host/errors.h"
#include "host/surface.h"

namespace surfacetest {

constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000;
constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;

// Pixel value (0x00RRGGBB) to the colour value the drawing methods take.
inline host::OLE_COLOR ole(uint32_t px) { return host::pixelToColor(px); }

struct Canvas {
    host::Surface s;
    Canvas(int w, int h) {
        s.setPixelSize(w, h);
        s.setAutoRedraw(true);
        s.setScaleMode(host::scalemode::Pixel);
        s.setBackColor(ole(kWhite));
        s.setForeColor(ole(kBlack));
    }
    uint32_t at(int x, int y) const { return s.displayed().at(x, y); }
    // Pixels in [x0, x1) x [y0, y1) for which pred holds.
    int count(int x0, int y0, int x1, int y1, const std::function<bool(uint32_t)>& pred) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (pred(at(x, y))) ++n;
        return n;
    }
    int inkIn(int x0, int y0, int x1, int y1) const {
        return count(x0, y0, x1, y1, [](uint32_t p) { return p != kWhite; });
    }
    int ink() const { return inkIn(0, 0, s.pixelWidth(), s.pixelHeight()); }
};

inline int errorNumber(const std::function<void()>& f) {
    try {
        f();
    } catch (const host::HostError& e) {
        return e.number();
    }
    return 0;
}

}  // namespace surfacetest
