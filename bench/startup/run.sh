#!/usr/bin/env bash
# Start-up of zkdemo's main form against an empty Qt window: wall time (hyperfine) and peak
# memory (GNU time), each program ending after its first painted frame on the offscreen
# platform. Goal: frmMain within 1.2 x the empty window in both. Reports; asserts nothing.
#
#   bench/startup/run.sh [build-dir]     (default build-bench/, configured here as Release)
#   build-bench/bin/bench_startup_frmMain --phases   (where the time goes)
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/setup.sh
zk_install_missing "${ZK_BUILD_PACKAGES[@]}" "${ZK_BENCH_PACKAGES[@]}"

dir=${1:-build-bench}
if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZK_BUILD_TESTS=OFF
fi
cmake --build "$dir" --target bench_startup_frmMain bench_startup_empty_window -j "$(zk_jobs)"

export QT_QPA_PLATFORM=offscreen
empty=$dir/bin/bench_startup_empty_window
main=$dir/bin/bench_startup_frmMain
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# The program keeps its faces' glyphs under XDG_CACHE_HOME for later starts (a fresh folder
# here, filled by the warm-up runs): the figures are those of a second and later start. A
# first start (no kept faces, the font configuration set up, the faces written at exit) is
# timed apart.
export XDG_CACHE_HOME=$out/cache
# frmMain's position keeper restores the size the user left the form at: settings of its own
# (none), so that the form opens at its stored size, that of the empty window.
export XDG_CONFIG_HOME=$out/config
hyperfine --warmup 5 --runs "${ZK_BENCH_RUNS:-40}" --export-csv "$out/times.csv" \
    -n empty_window "$empty" -n frmMain "$main"
hyperfine --runs "${ZK_BENCH_RUNS:-40}" --prepare "rm -rf $out/cache" --export-csv "$out/first.csv" \
    -n frmMain_first_start "$main"

# Peak resident memory in kilobytes: the median of nine runs.
peak() {
    local i
    for i in $(seq 9); do
        /usr/bin/time -v "$1" 2>&1 >/dev/null | awk -F': ' '/Maximum resident set size/ {print $2}'
    done | sort -n | sed -n 5p
}
empty_kb=$(peak "$empty")
main_kb=$(peak "$main")

awk -F, -v ekb="$empty_kb" -v mkb="$main_kb" '
    FNR > 1 { mean[$1] = $2 * 1000; median[$1] = $4 * 1000 }
    END {
        printf "\n%-16s %10s %10s %12s\n", "", "mean", "median", "peak memory"
        printf "%-16s %8.1fms %8.1fms %9.1fMiB\n", "empty Qt window", mean["empty_window"], median["empty_window"], ekb / 1024
        printf "%-16s %8.1fms %8.1fms %9.1fMiB\n", "frmMain", mean["frmMain"], median["frmMain"], mkb / 1024
        printf "%-16s %8.1fms %8.1fms\n", "frmMain, first", mean["frmMain_first_start"], median["frmMain_first_start"]
        printf "frmMain / empty window: time %.2f x, peak memory %.2f x (goal: at most 1.20 x each)\n",
               mean["frmMain"] / mean["empty_window"], mkb / ekb
    }' "$out/times.csv" "$out/first.csv"
