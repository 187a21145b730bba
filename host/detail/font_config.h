#pragma once
// The few entry points of the font configuration library that the host calls itself. The
// toolkit links that library for its font database; the host looks them up in the running
// program by name rather than linking it again, so a build without it still runs (and
// keeps no face file).

namespace host::detail {

struct FcFontSet {   // the library's published layout
    int nfont, sfont;
    void** fonts;
};

struct FontConfig {
    void* (*getCurrent)();
    void* (*configFiles)(void*);
    void* (*configDirs)(void*);
    void* (*fontDirs)(void*);
    unsigned char* (*next)(void*);
    void (*done)(void*);
    FcFontSet* (*fonts)(void*, int);
    int (*patternString)(void*, const char*, int, unsigned char**);
    void* (*create)();
    int (*setCurrent)(void*);
    void (*destroy)(void*);

    // Null when any of them is missing.
    static const FontConfig* loaded();
};
constexpr int kFcResultMatch = 0, kFcSetSystem = 0, kFcSetApplication = 1;

// The toolkit tears its font database down when the application object goes, and asks the
// font configuration for its current configuration to free it: a program that never drew
// text through the toolkit would set the whole configuration up then (parsing every file of
// it) only to free it. Called just before that, this makes an empty configuration the current
// one, whose setting up costs nothing; a configuration already set up is freed here instead.
void retireFontConfiguration();

}  // namespace host::detail
