#!/usr/bin/env bash
# Instructions per run of each of bench_button's faces and of its floor, counted by callgrind
# (only the counted runs: bench_button --count=...), and their ratios. Instruction counts do
# not move with the machine's load as times do.
#
#   bench/button/callgrind.sh [build-dir] [runs]     (default build-bench/, 2000 runs)
set -euo pipefail
cd "$(dirname "$0")/../.."
dir=${1:-build-bench}
runs=${2:-2000}
bin=$dir/bin/bench_button
[ -x "$bin" ] || { echo "callgrind.sh: no $bin (build the bench_button target first)" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "callgrind.sh: valgrind is not installed" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

count() {
    env -u DISPLAY QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --callgrind-out-file="$out/$1.out" \
        --collect-atstart=no --toggle-collect='*countedRuns*' "$bin" "--count=$1" "$runs" 2>"$out/$1.log" >/dev/null
    awk '/Collected :/ { print $NF }' "$out/$1.log"
}
floor=$(count floor)
printf '%-34s %12s %10s\n' "instructions per run" "" "x floor"
awk -v n="$floor" -v r="$runs" 'BEGIN { printf "  %-32s %12.0f\n", "floor (fill + copy, 115 x 28)", n / r }'
for what in draw painted afresh; do
    n=$(count "$what")
    case $what in
    draw) label="DrawSelected" ;;
    painted) label="DrawSelectedPainted" ;;
    afresh) label="DrawSelected, drawn afresh" ;;
    esac
    awk -v l="$label" -v n="$n" -v f="$floor" -v r="$runs" 'BEGIN { printf "  %-32s %12.0f %10.2f\n", l, n / r, n / f }'
done
