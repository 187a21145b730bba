#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer (build-test/) and
# runs the whole test suite. Tests labelled xvfb get a private X server started here; the
# others run on Qt's offscreen platform. Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)
source scripts/setup.sh

zk_install_missing "${ZK_BUILD_PACKAGES[@]}" "${ZK_TEST_PACKAGES[@]}"

jobs=$(zk_jobs)
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZK_SANITIZE=ON
cmake --build build-test -j "$jobs"

export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:detect_stack_use_after_return=1:check_initialization_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$repo/tests/sanitizers/lsan.supp:print_suppressions=0"
# The tests' own settings, caches and runtime files stay out of the user's home.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/zkdemo-test.XXXXXX")
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_CACHE_HOME="$scratch/cache"
export XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# A private X server on a display number it picks itself (-displayfd), so that nothing
# already running on this machine is disturbed.
xvfb_pid=
cleanup() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

exec 3>"$scratch/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp -noreset >"$scratch/xvfb.log" 2>&1 </dev/null &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do
    [ -s "$scratch/display" ] && break
    if ! kill -0 "$xvfb_pid" 2>/dev/null; then
        cat "$scratch/xvfb.log" >&2
        echo "test.sh: Xvfb did not start" >&2
        exit 1
    fi
    sleep 0.1
done
if [ ! -s "$scratch/display" ]; then
    cat "$scratch/xvfb.log" >&2
    echo "test.sh: Xvfb did not report its display" >&2
    exit 1
fi
export DISPLAY=":$(head -n1 "$scratch/display")"
unset WAYLAND_DISPLAY
echo "Xvfb running on $DISPLAY"
# The real-window tests run only on the X server named here, the one started above; on any
# other display they refuse to start (host/testing/real_display.h).
export ZK_TEST_DISPLAY="$DISPLAY"

# Each test's platform comes from its CTest properties (zk_test): QT_QPA_PLATFORM=offscreen,
# or the X server above for the tests labelled xvfb, which take turns on it. The two groups
# run apart, each required to hold tests, so that the run shows both kinds ran. Arguments go
# to CTest instead, in one run of the tests they choose (for example -R ontop_x11).
status=0
if [ $# -gt 0 ]; then
    ctest --test-dir build-test --output-on-failure --no-tests=error -j "$jobs" "$@" || status=1
    exit "$status"
fi
ctest --test-dir build-test --output-on-failure --no-tests=error -j "$jobs" --label-exclude xvfb || status=1
ctest --test-dir build-test --output-on-failure --no-tests=error -j "$jobs" --label-regex '^xvfb$' || status=1

# The demo command's own build (build/, release): the optimiser warns about other things than
# the test build does, and warnings are errors, so the programs must build this way too.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DZK_BUILD_TESTS=OFF -DZK_BUILD_BENCH=OFF >/dev/null || status=1
cmake --build build --target zkdemo zkdesigner -j "$jobs" || status=1

# Fuzzing: the form-file, picture and settings harnesses (clang, ASan and UBSan, a build of
# their own in build-fuzz/) for a minute each; any finding fails the run.
scripts/fuzz.sh "${ZK_FUZZ_SECONDS:-60}" || status=1
exit "$status"
