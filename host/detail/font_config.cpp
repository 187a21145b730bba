/*
 * Looks up the font configuration library's functions by name in the running process and uses them
 * to swap in an empty configuration at shutdown.
 */
#include "host/detail/font_config.h"

#include <dlfcn.h>

#include <type_traits>

namespace host::detail {

const FontConfig* FontConfig::loaded() {
    // The lookup runs once, on the first call, and its result is kept; a name dlsym cannot find
    // leaves its pointer null, which the check below turns into a null return.
    static const FontConfig fc = [] {
        FontConfig f{};
        auto sym = [](auto& fn, const char* name) {
            fn = reinterpret_cast<std::decay_t<decltype(fn)>>(dlsym(RTLD_DEFAULT, name));
        };
        sym(f.getCurrent, "FcConfigGetCurrent");
        sym(f.configFiles, "FcConfigGetConfigFiles");
        sym(f.configDirs, "FcConfigGetConfigDirs");
        sym(f.fontDirs, "FcConfigGetFontDirs");
        sym(f.next, "FcStrListNext");
        sym(f.done, "FcStrListDone");
        sym(f.fonts, "FcConfigGetFonts");
        sym(f.patternString, "FcPatternGetString");
        sym(f.create, "FcConfigCreate");
        sym(f.setCurrent, "FcConfigSetCurrent");
        sym(f.destroy, "FcConfigDestroy");
        return f;
    }();
    const bool all = fc.getCurrent && fc.configFiles && fc.configDirs && fc.fontDirs && fc.next && fc.done &&
                     fc.fonts && fc.patternString && fc.create && fc.setCurrent && fc.destroy;
    return all ? &fc : nullptr;
}

void retireFontConfiguration() {
    const FontConfig* fc = FontConfig::loaded();
    if (!fc) return;
    void* empty = fc->create();
    if (!empty) return;
    // The current configuration holds its own reference from here on.
    fc->setCurrent(empty);
    // Gives up only the reference that create returned, so it must follow setCurrent: done
    // earlier, it would free the configuration about to be installed.
    fc->destroy(empty);
}

}  // namespace host::detail
