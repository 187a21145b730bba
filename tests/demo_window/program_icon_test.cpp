// The program's window icon: what every window shows the desktop, in each size drawn for it,
// answered as an icon made of those pictures answers.

#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/programFiles.h"
#include "host/application.h"

namespace {

const std::string kEntry = "org.zkcontrols.zkdemo";

// The icon made the plain way: each readable file's picture added as it is.
QIcon madeFrom(const std::vector<std::string>& files) {
    QIcon icon;
    for (const std::string& f : files) {
        const QImage image = QImageReader(QString::fromStdString(f)).read();
        if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

QImage pixels(const QIcon& icon, int size, QIcon::Mode mode) {
    return icon.pixmap(QSize(size, size), mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(ProgramIcon, AnswersInEverySizeAsItsPictures) {
    std::vector<std::string> files = iconFiles(ZK_PROGRAM_DIR, kEntry);
    ASSERT_EQ(files.size(), 8u);
    // A missing file and one that is no picture are passed over.
    const auto junk = std::filesystem::temp_directory_path() / "zk-program-icon-junk.png";
    std::ofstream(junk) << "not a picture";
    files.insert(files.begin() + 2, junk.string());
    files.push_back((std::filesystem::temp_directory_path() / "zk-program-icon-missing.png").string());

    host::Application::setWindowIcon(kEntry, files);
    const QIcon shown = QApplication::windowIcon();
    const QIcon expected = madeFrom(files);
    std::filesystem::remove(junk);

    EXPECT_FALSE(shown.isNull());
    ASSERT_EQ(shown.availableSizes(), expected.availableSizes());
    EXPECT_EQ(shown.availableSizes().size(), 8);
    for (int size : {16, 20, 24, 40, 48, 100, 128, 256, 300}) {
        EXPECT_EQ(shown.actualSize(QSize(size, size)), expected.actualSize(QSize(size, size))) << size;
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled})
            EXPECT_EQ(pixels(shown, size, mode), pixels(expected, size, mode)) << size << " mode " << int(mode);
    }
    // Painted into a rectangle as the pictures would be.
    QImage painted(40, 30, QImage::Format_ARGB32), reference(40, 30, QImage::Format_ARGB32);
    painted.fill(Qt::transparent);
    reference.fill(Qt::transparent);
    {
        QPainter p(&painted);
        shown.paint(&p, QRect(0, 0, 40, 30));
        QPainter q(&reference);
        expected.paint(&q, QRect(0, 0, 40, 30));
    }
    EXPECT_EQ(painted, reference);
}

TEST(ProgramIcon, WithoutReadablePicturesTheThemesIconByName) {
    const std::string missing = (std::filesystem::temp_directory_path() / "zk-program-icon-missing.png").string();
    for (const std::vector<std::string>& files : {std::vector<std::string>{}, std::vector<std::string>{missing}}) {
        host::Application::setWindowIcon(kEntry, files);
        const QIcon shown = QApplication::windowIcon();
        const QIcon theme = QIcon::fromTheme(QString::fromStdString(kEntry));
        EXPECT_EQ(shown.isNull(), theme.isNull()) << files.size();
        EXPECT_EQ(shown.name(), theme.name()) << files.size();
        EXPECT_EQ(shown.availableSizes(), theme.availableSizes()) << files.size();
    }
}

}  // namespace
