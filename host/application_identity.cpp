// The program's name, version, desktop entry and window icon, as the desktop sees them.
#include "host/application.h"

#include <QApplication>
#include <QIcon>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>

#include <memory>
#include <optional>

namespace host {

namespace {

// The icon as it was given: the picture files (one per size; missing or unreadable ones
// skipped), else the name from the desktop's icon theme.
QIcon readIcon(const QString& iconName, const std::vector<std::string>& files) {
    QIcon icon;
    for (const std::string& f : files) {
        QImageReader reader(QString::fromStdString(f));
        const QImage image = reader.read();
        if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
    }
    if (icon.isNull()) icon = QIcon::fromTheme(iconName);
    return icon;
}

// Reads the icon's files when the icon is first asked about, not when it is set: decoding
// every size is as much work as the rest of a small form's start, and a platform that shows
// no window icon (offscreen, or a desktop that takes it from the desktop entry) never asks.
// Every answer is the read icon's own.
class IconFilesEngine final : public QIconEngine {
public:
    IconFilesEngine(QString iconName, std::vector<std::string> files)
        : source_(std::make_shared<Source>(Source{std::move(iconName), std::move(files), std::nullopt})) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    // The read icon's engine, asked through QIcon at a ratio of 1: the answers for the size
    // asked, which the QIcon holding this engine has already scaled to the device.
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return pixmap(size, mode, state).size();
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, 1.0, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    QString iconName() override { return icon().name(); }
    bool isNull() override { return icon().isNull(); }
    QString key() const override { return QStringLiteral("zkIconFiles"); }
    QIconEngine* clone() const override { return new IconFilesEngine(*this); }

private:
    struct Source {
        QString iconName;
        std::vector<std::string> files;
        std::optional<QIcon> icon;
    };
    const QIcon& icon() {
        Source& s = *source_;
        if (!s.icon) s.icon = readIcon(s.iconName, s.files);
        return *s.icon;
    }
    std::shared_ptr<Source> source_;   // shared with the copies: read once for all of them
};

}  // namespace

void Application::setIdentity(const std::string& name, const std::string& version, const std::string& desktopEntry) {
    QApplication::setApplicationName(QString::fromStdString(name));
    QApplication::setApplicationVersion(QString::fromStdString(version));
    QApplication::setDesktopFileName(QString::fromStdString(desktopEntry));
}

void Application::setWindowIcon(const std::string& iconName, const std::vector<std::string>& files) {
    const QString name = QString::fromStdString(iconName);
    if (files.empty()) {
        QApplication::setWindowIcon(QIcon::fromTheme(name));
        return;
    }
    QApplication::setWindowIcon(QIcon(new IconFilesEngine(name, files)));
}

}  // namespace host
