#!/usr/bin/env bash
# Runs every benchmark from a release build, offscreen and on a private X server with openbox
# (started here on a display it picks itself), and ends with one table of the figures that
# have targets: each measured against its floor or peer in the same run, so that the ratios
# hold on a loaded machine where the absolute times do not. Reports; asserts nothing.
#
#   bench/run-all.sh [build-dir]       (default build-bench/, configured here as Release)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
zk_install_missing "${ZK_BUILD_PACKAGES[@]}" "${ZK_BENCH_PACKAGES[@]}" xvfb openbox

dir=${1:-build-bench}
if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZK_BUILD_TESTS=OFF
fi
cmake --build "$dir" -j "$(zk_jobs)"
bin=$dir/bin

out=$(mktemp -d)
xvfb_pid= wm_pid=
cleanup() {
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$out"
}
trap cleanup EXIT
exec 3>"$out/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp -noreset >"$out/xvfb.log" 2>&1 </dev/null &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$out/display" ] && break; sleep 0.1; done
[ -s "$out/display" ] || { cat "$out/xvfb.log" >&2; echo "run-all.sh: Xvfb did not start" >&2; exit 1; }
xdisplay=":$(head -n1 "$out/display")"
DISPLAY=$xdisplay openbox >"$out/openbox.log" 2>&1 &
wm_pid=$!
sleep 1
offscreen() { env -u DISPLAY QT_QPA_PLATFORM=offscreen "$@"; }
onx() { env DISPLAY="$xdisplay" QT_QPA_PLATFORM=xcb "$@"; }

echo "== machine load before: $(cut -d' ' -f1-3 /proc/loadavg)"

echo "== forms, offscreen"
offscreen "$bin/bench_form_load" --benchmark_filter='(Floor|Buttons)/(10|100|1000|10000)$|FrmMain' | tee "$out/forms-offscreen.txt"
echo "== forms, on X"
onx "$bin/bench_form_load" --benchmark_filter='(Floor|Buttons)/(10|100|1000|10000)$|FrmMain' | tee "$out/forms-x.txt"
echo "== button face"
offscreen "$bin/bench_button" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true | tee "$out/button.txt"
for b in surface progress table picture; do
    [ -x "$bin/bench_$b" ] || continue
    echo "== $b"
    offscreen "$bin/bench_$b" | tee "$out/$b.txt"
done

# Start-up to the first frame of frmMain against an empty Qt window: wall time and peak
# resident memory (the median of nine runs), on each platform.
peak() {
    local i
    for i in $(seq 9); do
        "$@" 2>&1 >/dev/null | awk -F': ' '/Maximum resident set size/ {print $2}'
    done | sort -n | sed -n 5p
}
startup() {   # platform runner
    local run=$1
    # frmMain's position keeper would restore the size a user last left the form at; with no
    # settings of its own it opens at its stored size, that of the empty window.
    export XDG_CONFIG_HOME=$out/config
    $run hyperfine --warmup 3 --runs "${ZK_BENCH_RUNS:-20}" --export-csv "$out/startup.csv" \
        -n empty "$bin/bench_startup_empty_window" -n frmMain "$bin/bench_startup_frmMain" >/dev/null
    local e m
    e=$(peak $run /usr/bin/time -v "$bin/bench_startup_empty_window")
    m=$(peak $run /usr/bin/time -v "$bin/bench_startup_frmMain")
    awk -F, -v e="$e" -v m="$m" 'NR > 1 { t[$1] = $2 } END { printf "%.2f %.2f %.1f %.1f\n", t["frmMain"] / t["empty"], m / e, t["empty"] * 1000, t["frmMain"] * 1000 }' "$out/startup.csv"
}
read -r st_off mem_off e_off m_off < <(startup offscreen)
read -r st_x mem_x e_x m_x < <(startup onx)

# The figures with targets.
ms_of() { awk -v name="$2" '$0 ~ name" " { for (i = 1; i <= NF; ++i) if ($i == "ms") { print $(i - 1); exit } }' "$1"; }
ratio_of() { awk -v name="$2" '$0 ~ "^  "name" " { for (i = 1; i <= NF; ++i) if ($i == "x") { print $(i - 1); exit } }' "$1"; }
field_of() { grep -E "^.*$2 " "$1" | head -1 | sed 's/\x1b\[[0-9;]*m//g' | awk -v col="$3" '{ print $(NF - col) }'; }
b1k_off=$(ms_of "$out/forms-offscreen.txt" "BM_OpenForm_Buttons/1000")
b1k_x=$(ms_of "$out/forms-x.txt" "BM_OpenForm_Buttons/1000")
b10k_x=$(ms_of "$out/forms-x.txt" "BM_OpenForm_Buttons/10000")
req_x=$(field_of "$out/forms-x.txt" "BM_OpenForm_Buttons/1000" 0)
draw=$(ratio_of "$out/button.txt" "DrawSelected")
painted=$(ratio_of "$out/button.txt" "DrawSelectedPainted")

echo
echo "| work | measured | target |"
echo "|---|---|---|"
echo "| 1,000 buttons: load, show and first frame on Xvfb | ${b1k_x} ms; ${req_x} X requests per button | <= 100 ms, flat per control |"
echo "| the same offscreen, warm | ${b1k_off} ms | <= 16 ms |"
echo "| 10,000 buttons on Xvfb | ${b10k_x} ms | well under a second |"
echo "| ZkButton::DrawSelected to its copy on the visible surface | ${draw} x a fill + a copy | <= 3 x |"
echo "| the same, with the window's paint into the back buffer | ${painted} x | <= 5 x |"
echo "| start-up to first frame of frmMain vs an empty Qt window | ${st_off} x offscreen (${m_off} vs ${e_off} ms), ${st_x} x on Xvfb (${m_x} vs ${e_x} ms) | <= 1.2 x |"
echo "| the same, peak memory | ${mem_off} x offscreen, ${mem_x} x on Xvfb | <= 1.2 x |"
echo
echo "Ratios to each form's floor (as many plain painted child windows):"
grep -h "x floor" "$out/forms-offscreen.txt" "$out/forms-x.txt" || true
echo "== machine load after: $(cut -d' ' -f1-3 /proc/loadavg)"
