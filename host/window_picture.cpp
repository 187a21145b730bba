// A picture of what a window shows.
#include <QPixmap>
#include <QWidget>

#include "host/detail/native.h"
#include "host/picture.h"

namespace host {

PictureRef pictureOfWindow(HWND hwnd) {
    QWidget* w = detail::windowFor(hwnd);
    if (!w) return nullptr;
    detail::g_grabbing = true;
    const QPixmap pm = w->grab();
    detail::g_grabbing = false;
    return makeBitmap(detail::pixelsFromImage(pm.toImage()));
}

}  // namespace host
