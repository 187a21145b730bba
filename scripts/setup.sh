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

# What building the program needs.
ZK_BUILD_PACKAGES=(build-essential cmake ninja-build qt6-base-dev qt6-base-private-dev libgtest-dev libgmock-dev libbenchmark-dev libxcb1-dev
                   fonts-dejavu-core fonts-dejavu-extra)
# What the test suite needs on top: an X server, a window manager and the tools the
# real-window tests use, hyperfine for the start-up benchmark, and the validators of the
# installed desktop entries and AppStream metainfo.
ZK_TEST_PACKAGES=(xvfb xauth openbox xdotool wmctrl x11-utils imagemagick hyperfine poppler-utils
                  desktop-file-utils appstream)

# What the fuzzing (scripts/fuzz.sh) needs on top: clang with libFuzzer and the sanitizer
# run-time libraries.
ZK_FUZZ_PACKAGES=(clang libclang-rt-14-dev)

# How many jobs to build and test with: ZK_JOBS when set (several checkouts building at
# once), otherwise one per core.
zk_jobs() {
    if [ -n "${ZK_JOBS:-}" ]; then
        echo "$ZK_JOBS"
    else
        nproc 2>/dev/null || echo 2
    fi
}
