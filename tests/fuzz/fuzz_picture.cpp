// Picture files: every input reads as a picture within the window limits or fails with a
// message; the first byte picks the extension the file is read under.
#include <unistd.h>

#include <QFile>

#include <cstddef>
#include <cstdint>

#include "fuzz_main.h"
#include "host/limits.h"
#include "host/picture.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const char* const extensions[] = {".ico", ".cur", ".bmp", ".jpg", ".png", ".gif", ""};
    if (size == 0) return 0;
    const std::string path = fuzz::scratchFolder() + "/picture" + extensions[data[0] % 7];
    {
        QFile f(QString::fromStdString(path));
        if (!f.open(QIODevice::WriteOnly)) fuzz::fail("cannot write the input");
        f.write(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    }
    const host::PictureResult r = host::readPictureFile(path);
    if (r) {
        if (!host::limits::fitsWindow(r.picture->pixelWidth(), r.picture->pixelHeight()))
            fuzz::fail("a picture beyond the window limits was read");
    } else if (r.error.empty()) {
        fuzz::fail("a refused picture without a reason");
    }
    QFile::remove(QString::fromStdString(path));
    return 0;
}
