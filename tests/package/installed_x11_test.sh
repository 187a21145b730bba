#!/usr/bin/env bash
# The installed programs as a person starts them from the desktop's menu, on the test
# command's X server: a fresh install, each program started by its desktop entry's Exec line
# (found on PATH) from a folder that has nothing of it, and the window it opens read back
# from the X server: zkdemo shows frmMain, zkdesigner shows the form it was given, or the
# demo's frmMain when it was given none.
#   installed_x11_test.sh BUILD_DIR WORK_DIR
set -euo pipefail
# Only on the X server the test command started for the real-window tests.
if [ -z "${ZK_TEST_DISPLAY:-}" ] || [ "${DISPLAY:-}" != "$ZK_TEST_DISPLAY" ]; then
    echo "installed_x11_test: refusing to run on display '${DISPLAY:-}' (ZK_TEST_DISPLAY is '${ZK_TEST_DISPLAY:-}'):" \
         "real-window tests run only on the X server that scripts/test.sh starts for them" >&2
    exit 1
fi
build=$1 work=$2
prefix=$work/prefix
rm -rf "$work"
mkdir -p "$work/elsewhere"
fail() { echo "installed_x11_test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; fail "install failed"; }

pid=
trap 'if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi' EXIT

# start ENTRY [FILE]: the entry's Exec line with %f replaced by FILE (or by nothing), run from
# the unrelated folder with the prefix's bin first on PATH.
start() {
    local entry=$prefix/share/applications/org.zkcontrols.$1.desktop file=${2:-}
    local exec_line command
    exec_line=$(sed -n 's/^Exec=//p' "$entry")
    command=${exec_line//%f/$file}
    (cd "$work/elsewhere" && PATH="$prefix/bin:$PATH" exec $command) >"$work/$1.log" 2>&1 &
    pid=$!
}
stop() {
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid=
}
# expect_window PROGRAM TITLE: the started program shows a window with exactly this title,
# of its own window class.
expect_window() {
    local program=$1 title=$2 window name
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || { cat "$work/$program.log"; fail "$program ended instead of opening '$title'"; }
        for window in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true); do
            name=$(xdotool getwindowname "$window" 2>/dev/null || true)
            if [ "$name" = "$title" ]; then
                xprop -id "$window" WM_CLASS | grep -q "\"$program\"" \
                    || fail "the window '$title' is not of the class $program: $(xprop -id "$window" WM_CLASS)"
                return 0
            fi
        done
        sleep 0.1
    done
    cat "$work/$program.log"
    fail "$program opened no window titled '$title'"
}

start zkdemo
expect_window zkdemo "This is demo program for Quorv's ActiveX controls"
stop

start zkdesigner
expect_window zkdesigner "zkdesigner - frmMain.json"
stop

# A form file of the user's own, in a folder of theirs.
cp "$prefix/share/zkdemo/forms/frmSplitter.json" "$work/elsewhere/mine.json"
start zkdesigner "$work/elsewhere/mine.json"
expect_window zkdesigner "zkdesigner - mine.json"
stop
echo "installed_x11_test: the installed zkdemo shows frmMain, the installed zkdesigner opens its forms"
