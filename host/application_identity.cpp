// The program's name, version, desktop entry and window icon, as the desktop sees them.
#include "host/application.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>

namespace host {

void Application::setIdentity(const std::string& name, const std::string& version, const std::string& desktopEntry) {
    QApplication::setApplicationName(QString::fromStdString(name));
    QApplication::setApplicationVersion(QString::fromStdString(version));
    QApplication::setDesktopFileName(QString::fromStdString(desktopEntry));
}

void Application::setWindowIcon(const std::string& iconName, const std::vector<std::string>& files) {
    QIcon icon;
    for (const std::string& f : files) {
        QImageReader reader(QString::fromStdString(f));
        const QImage image = reader.read();
        if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
    }
    if (icon.isNull()) icon = QIcon::fromTheme(QString::fromStdString(iconName));
    QApplication::setWindowIcon(icon);
}

}  // namespace host
