#pragma once
// The programs' desktop icons, drawn at any size.

#include <QImage>
#include <string>

// "zkdemo" (a window with a raised button and a progress strip) or "zkdesigner" (a window
// with a dotted design grid and a selected control); a null image for any other name.
QImage appIcon(const std::string& program, int size);
