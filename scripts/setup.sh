# Shared by demo.sh and test.sh: installs the Debian packages that are missing.
# Sourced, not run.

# Runs a command as root: directly when we are root, through sudo otherwise.
zk_as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null 2>&1; then
        sudo "$@"
    else
        echo "zkdemo: installing packages needs root or sudo: $*" >&2
        return 1
    fi
}

# zk_install_missing PACKAGE...: asks dpkg which of the packages are not installed and
# installs only those, with one package-list update before the first install.
zk_install_missing() {
    local missing=() p status
    for p in "$@"; do
        status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
        if [ "$status" != "install ok installed" ]; then
            missing+=("$p")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    echo "Installing: ${missing[*]}"
    if [ -z "${ZK_APT_UPDATED:-}" ]; then
        zk_as_root env DEBIAN_FRONTEND=noninteractive apt-get update
        ZK_APT_UPDATED=1
    fi
    zk_as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}" </dev/null
}

# What building and running the program needs: the compiler and build tools, Qt (with its
# private headers, for the test helpers in host/testing, which are configured with the
# program), the XCB headers the window stacking code is built against
# (host/detail/window_stacking.cpp), and the fonts the forms' captions are drawn in (the
# condensed face stands in for the forms' dialog face).
ZK_BUILD_PACKAGES=(build-essential cmake ninja-build qt6-base-dev qt6-base-private-dev libxcb1-dev
                   fonts-dejavu-core fonts-dejavu-extra)
# What the test command needs on top: GoogleTest and GoogleMock, Google Benchmark (the
# benchmarks are built with the tests, so that they keep building), an X server and a window
# manager for the real-window tests, the tools those tests drive and read the X server with
# (xdotool and wmctrl; xprop and xwininfo from x11-utils; import from imagemagick), and the PDF
# tools the printing tests read their pages back with (pdftotext, pdfinfo and pdftoppm from
# poppler-utils), the validators of the installed desktop entries and AppStream metainfo
# (desktop-file-validate, appstreamcli), and the accessibility bus with the Python client
# that the accessibility test reads the demo's tree through (dbus-run-session, at-spi2-core,
# pyatspi). The test command also runs the fuzzing, which installs its own packages.
ZK_TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev
                  xvfb openbox xdotool wmctrl x11-utils imagemagick poppler-utils
                  desktop-file-utils appstream dbus at-spi2-core python3-pyatspi)
# What the fuzzing (scripts/fuzz.sh, also run by the test command) needs on top of the build:
# clang with libFuzzer and the sanitizer run-time libraries.
ZK_FUZZ_PACKAGES=(clang libclang-rt-14-dev)
# What bench/startup/run.sh needs on top of the build: Google Benchmark, hyperfine for wall
# time and GNU time for peak memory.
ZK_BENCH_PACKAGES=(libbenchmark-dev hyperfine time)

# How many jobs to build and test with: ZK_JOBS when set (several checkouts building at
# once), otherwise one per core.
zk_jobs() {
    if [ -n "${ZK_JOBS:-}" ]; then
        echo "$ZK_JOBS"
    else
        nproc 2>/dev/null || echo 2
    fi
}
