/*
 * Turns Qt's current screen list into rectangles, afresh at each call.
 */
#include "host/monitors.h"

#include <QGuiApplication>
#include <QScreen>

namespace host {

std::vector<RECT> monitorRects() {
    std::vector<RECT> rects;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return rects;
    QScreen* primary = QGuiApplication::primaryScreen();
    auto add = [&](QScreen* s) {
        const QRect g = s->geometry();
        // QRect::right() is left + width - 1, so the edges are summed instead: 1920 wide from 0
        // gives 1920.
        rects.push_back({g.left(), g.top(), g.left() + g.width(), g.top() + g.height()});
    };
    if (primary) add(primary);
    for (QScreen* s : QGuiApplication::screens())
        if (s != primary) add(s);
    return rects;
}

}  // namespace host
