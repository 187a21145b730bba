#pragma once
// What every harness shares: the platform started once on the offscreen window system, the
// demo's controls registered, and a way to stop with a report when a property the harness
// checks does not hold (a crash is what libFuzzer records).

#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz {

// Starts the platform and registers the demo's controls; safe to call more than once.
void start();

[[noreturn]] inline void fail(const std::string& what) {
    std::fprintf(stderr, "fuzz: %s\n", what.c_str());
    std::abort();
}

// A folder of this process's own for the files a harness writes.
const std::string& scratchFolder();

}  // namespace fuzz
