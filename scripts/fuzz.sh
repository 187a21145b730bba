#!/usr/bin/env bash
# scripts/fuzz.sh [SECONDS]: builds the libFuzzer harnesses of tests/fuzz with clang, ASan and
# UBSan (build-fuzz/) and runs each for SECONDS (60 unless given) from its seed corpus in
# tests/fuzz/, with the format's dictionary. Any crash, sanitizer report, leak, time-out or
# broken round trip fails the run; the input that caused it is kept in build-fuzz/artifacts/.
# The seeds in tests/fuzz/ are never changed: each run grows a corpus of its own.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)
source scripts/setup.sh

seconds=${1:-60}
zk_install_missing "${ZK_BUILD_PACKAGES[@]}" "${ZK_FUZZ_PACKAGES[@]}"

jobs=$(zk_jobs)
harnesses=(form_file picture settings)
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZK_FUZZ=ON \
      -DCMAKE_CXX_COMPILER=clang++
cmake --build build-fuzz -j "$jobs" --target "${harnesses[@]/#/fuzz_}"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/zkdemo-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_CACHE_HOME="$scratch/cache"
export XDG_RUNTIME_DIR="$scratch/runtime" TMPDIR="$scratch/tmp"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR" "$TMPDIR"
chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$repo/tests/sanitizers/lsan.supp:print_suppressions=0"

artifacts="$repo/build-fuzz/artifacts"
mkdir -p "$artifacts"
failed=()
for h in "${harnesses[@]}"; do
    corpus="$scratch/corpus-$h"
    mkdir -p "$corpus"
    cp "tests/fuzz/$h"/* "$corpus/"
    log="$repo/build-fuzz/fuzz-$h.log"
    echo "fuzz: $h for ${seconds}s"
    # -rss_limit_mb: a form may ask for several windows of the largest size there is.
    # -detect_leaks=0 leaves the leak check to the end of the run (ASAN_OPTIONS): checking
    # after every input that grew a cache of the platform's would cost three runs in four.
    if "build-fuzz/bin/fuzz_$h" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 -detect_leaks=0 \
        -dict="tests/fuzz/$h.dict" -artifact_prefix="$artifacts/$h-" -print_final_stats=1 \
        "$corpus" >"$log" 2>&1; then
        grep -aE "^stat::(number_of_executed_units|average_exec_per_sec|slowest_unit_time_sec|peak_rss_mb)" "$log" | sed "s/^/fuzz: $h /" || true
    else
        failed+=("$h")
        echo "fuzz: $h found a problem (log: $log, inputs: $artifacts):" >&2
        grep -a -B2 -A30 -E "ERROR: |runtime error|^fuzz: |deadly signal|Timeout|out-of-memory" "$log" | head -80 >&2 || tail -40 "$log" >&2
    fi
done
if [ ${#failed[@]} -ne 0 ]; then
    echo "fuzz: failed: ${failed[*]}" >&2
    exit 1
fi
echo "fuzz: no findings"
