// The settings store as the position keeper reads it: any bytes in the settings file open
// frmMain's keeper without a crash, and what it saves on unload is numbers it reads again.
#include <QFile>

#include <cmath>
#include <cstddef>
#include <optional>
#include <cstdint>
#include <memory>

#include "fuzz_main.h"
#include "host/errors.h"
#include "host/form.h"
#include "host/globals.h"
#include "host/os.h"
#include "host/property_bag.h"
#include "host/user_control.h"
#include "host/variant.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A file of its own per input: the platform caches a parsed settings file while its size
    // and time look unchanged, which a run of thousands of inputs a second would defeat.
    static long long run = 0;
    const std::string title = "ZkFuzz" + std::to_string(++run);
    host::App::setTitle(title);
    const QString file = QString::fromStdString(host::os().settingsFolder() + "/" + title + ".ini");
    {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly)) fuzz::fail("cannot write the input");
        f.write(reinterpret_cast<const char*>(data), qsizetype(size));
    }
    {
        auto form = std::make_shared<host::Form>("frmMain");
        form->setClientSize(6435, 3570);
        host::PropertyBag bag;
        bag.WriteProperty("MinWidth", host::Variant(int32_t(6000)));
        bag.WriteProperty("CenterForm", host::Variant(false));
        host::createUserControl(*form, "ZkFormPos", "ZkFormPos1", -1, form.get(), 0, 0, 240, 230, &bag);
        // A settings file that cannot be read is reported as an untrapped error of Load or
        // Unload, which the host survives; nothing else may escape.
        form->load();
        form->Unload();
        // A normal window writes all five keys; otherwise only its state is written and the
        // last normal rectangle, whatever it was, is kept as it was.
        std::optional<std::string> state;
        try {
            state = host::GetSettingIfPresent(title, "frmMain", "WindowState");
        } catch (const host::HostError&) {
            QFile::remove(file);   // a malformed file is kept as it was, not overwritten
            return 0;
        }
        if (!state) fuzz::fail("no window state was saved");
        if (*state == "0") {
            for (const char* key : {"Left", "Top", "Width", "Height"}) {
                const auto text = host::GetSettingIfPresent(title, "frmMain", key);
                double number = 0;
                if (!text || !host::textToNumber(*text, number) || !std::isfinite(number) ||
                    std::fabs(number) > 32767.0 * 15)
                    fuzz::fail(std::string("saved ") + key + " is not a sane number: " + text.value_or("(none)"));
            }
        }
    }
    QFile::remove(file);
    return 0;
}
