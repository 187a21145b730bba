// A picture of what a window shows.
#include <QPixmap>
#include <QWidget>

#include "host/detail/native.h"
#include "host/picture.h"

namespace host {

PictureRef pictureOfWindow(HWND hwnd) {
    QWidget* w = detail::windowFor(hwnd);
    if (!w) return nullptr;
    const QPixmap pm = w->grab();
    return makeBitmap(detail::pixelsFromImage(pm.toImage()));
}

}  // namespace host
