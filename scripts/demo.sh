#!/usr/bin/env bash
# Builds the demo program (build/, release) and runs it. Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh

zk_install_missing "${ZK_BUILD_PACKAGES[@]}"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DZK_BUILD_TESTS=OFF -DZK_BUILD_BENCH=OFF
cmake --build build --target zkdemo -j "$(zk_jobs)"

# Without a window system Qt would abort with a long message; say it in one line instead.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "zkdemo: no display found (DISPLAY is not set); run it from a desktop session" >&2
    exit 1
fi
exec build/bin/zkdemo "$@"
