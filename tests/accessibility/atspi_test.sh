#!/usr/bin/env bash
# zkdemo's frmMain as a screen reader sees it through AT-SPI, on the test command's X server:
# a private session bus with the accessibility bus on it, zkdemo with accessibility on, and
# the tree dumped by atspi_tree.py. Every control of frmMain must show with a fitting role
# and name; clicking "On top" (real X input) must change that button's state and nothing
# else in the tree; frmSplitter's splitter is a separator, reached by Tab and moved by the
# arrow keys; frmGallery's ZkTable is a table of its cells. (Qt 6.4's AT-SPI bridge maps every button to "push button"; a Switch
# button tells that it is on by the checked and pressed states.)
#   atspi_test.sh ZKDEMO WORK_DIR
set -euo pipefail
# Only on the X server the test command started for the real-window tests.
if [ -z "${ZK_TEST_DISPLAY:-}" ] || [ "${DISPLAY:-}" != "$ZK_TEST_DISPLAY" ]; then
    echo "atspi_test: refusing to run on display '${DISPLAY:-}' (ZK_TEST_DISPLAY is '${ZK_TEST_DISPLAY:-}'):" \
         "real-window tests run only on the X server that scripts/test.sh starts for them" >&2
    exit 1
fi
# A private session bus, gone with the test, carries the accessibility bus.
if [ -z "${ZK_ATSPI_SESSION:-}" ]; then
    export ZK_ATSPI_SESSION=1
    exec dbus-run-session -- bash "$0" "$@"
fi
zkdemo=$1 work=$2
here=$(cd "$(dirname "$0")" && pwd)
tree="/usr/bin/python3 $here/atspi_tree.py"
rm -rf "$work"
mkdir -p "$work"
fail() { echo "atspi_test: $*" >&2; exit 1; }

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
bus=$!
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$zkdemo" >"$work/zkdemo.log" 2>&1 &
demo=$!
trap 'kill $demo $bus 2>/dev/null || true; wait 2>/dev/null || true' EXIT

$tree zkdemo 20 >"$work/before.txt" || { cat "$work/zkdemo.log"; fail "zkdemo did not appear on the accessibility bus"; }

# Role and name of every control of frmMain a reader can reach.
expect() {
    local role=$1 name=$2
    grep -qP "^\d+\t\Q$role\E\t\Q$name\E\t" "$work/before.txt" \
        || { cat "$work/before.txt"; fail "no $role named '$name'"; }
}
expect "push button" "On top"
expect "push button" "Display Progress"
expect "push button" "Please Press <P>"
expect "push button" "ZkSplitter"
expect "push button" "Open File"
expect "push button" "Exit"
expect "panel" "These are ZkButtons"

# The pointer over "On top", moved there in steps as a hand moves it: the status bar tells
# which button it is over.
read -r x y < <($tree --where zkdemo "On top")
for step in 12 8 4 0; do
    xdotool mousemove --sync "$((x - step))" "$((y - step / 2))"
done
for _ in $(seq 50); do
    $tree zkdemo >"$work/before.txt"
    grep -qP "^\d+\tstatus bar\tYou're moving mouse on top of ZkButton #3\t" "$work/before.txt" && break
    sleep 0.1
done
grep -qP "^\d+\tstatus bar\tYou're moving mouse on top of ZkButton #3\t" "$work/before.txt" \
    || { cat "$work/before.txt"; fail "the status bar does not read the message shown over On top"; }
grep -P "\tOn top\t" "$work/before.txt" | grep -q "checked" && fail "On top is checked before it was clicked"

# A real click on it: the button is checked afterwards; apart from focus and activation,
# nothing else in the tree changed.
xdotool click 1
for _ in $(seq 50); do
    $tree zkdemo >"$work/after.txt"
    grep -P "\tOn top\t" "$work/after.txt" | grep -q "checked" && break
    sleep 0.1
done
grep -P "\tOn top\t" "$work/after.txt" | grep -q "checked,.*pressed" \
    || { cat "$work/after.txt"; fail "On top is not checked and pressed after the click"; }
# Focus and the window's activation follow the click wherever it lands, window manager or not.
withoutFocus() { sed -E 's/,focused//; s/\t(active|focused),/\t/' "$1" | grep -vP "\tOn top\t"; }
diff <(withoutFocus "$work/before.txt") <(withoutFocus "$work/after.txt") \
    || fail "clicking On top changed more than its own state"

# frmSplitter: the splitter is the separator between its two text boxes.
kill "$demo"
wait "$demo" 2>/dev/null || true
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$zkdemo" frmSplitter >"$work/zkdemo.log" 2>&1 &
demo=$!
$tree zkdemo 20 >"$work/splitter.txt" || { cat "$work/zkdemo.log"; fail "frmSplitter did not appear on the accessibility bus"; }
separator() { grep -P "^\d+\tseparator\tSplitter\t" "$1"; }
separator "$work/splitter.txt" | grep -qP "\bfocusable\b.*\tvalue=30$" \
    || { cat "$work/splitter.txt"; fail "no focusable separator named 'Splitter' at 30 %"; }
# Real keys: Tab goes round the text boxes to the splitter, and the right arrow moves the
# boundary by 1 %.
window=$(xdotool search --sync --onlyvisible --pid "$demo" | head -n1)
xdotool windowfocus --sync "$window"
for _ in 1 2 3; do
    xdotool key Tab
    sleep 0.2
    $tree zkdemo >"$work/splitter.txt"
    separator "$work/splitter.txt" | grep -q "focused" && break
done
separator "$work/splitter.txt" | grep -q "focused" || { cat "$work/splitter.txt"; fail "Tab never reached the splitter"; }
xdotool key Right
for _ in $(seq 50); do
    $tree zkdemo >"$work/splitter.txt"
    separator "$work/splitter.txt" | grep -qP "\tvalue=31$" && break
    sleep 0.1
done
separator "$work/splitter.txt" | grep -qP "\tvalue=31$" \
    || { cat "$work/splitter.txt"; fail "the right arrow did not move the focused splitter to 31 %"; }

# frmGallery: its ZkTable is a table named by the table's caption, with its headers and its
# cells' texts; an edit made with real input (a click on the cell, typing, Enter) reads back
# from the cell.
kill "$demo"
wait "$demo" 2>/dev/null || true
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$zkdemo" frmGallery >"$work/zkdemo.log" 2>&1 &
demo=$!
$tree zkdemo 20 >"$work/gallery.txt" || { cat "$work/zkdemo.log"; fail "frmGallery did not appear on the accessibility bus"; }
in_gallery() {
    grep -qP "^\d+\t\Q$1\E\t\Q$2\E\t" "$work/gallery.txt" || { cat "$work/gallery.txt"; fail "no $1 '$2' in frmGallery"; }
}
in_gallery "table" "Fruit in stock"
in_gallery "table column header" "Item"
in_gallery "table column header" "Price"
in_gallery "table cell" "Apples"
in_gallery "table cell" "2.40"
in_gallery "table cell" "crisp"
read -r x y < <($tree --where zkdemo "Cherries")
xdotool mousemove --sync "$((x - 6))" "$((y - 3))"
xdotool mousemove --sync "$x" "$y"
xdotool click 1
sleep 0.2
xdotool type --delay 30 Quinces
xdotool key Return
for _ in $(seq 50); do
    $tree zkdemo >"$work/gallery.txt"
    grep -qP "^\d+\ttable cell\tQuinces\t" "$work/gallery.txt" && break
    sleep 0.1
done
in_gallery "table cell" "Quinces"
grep -qP "^\d+\ttable cell\tCherries\t" "$work/gallery.txt" && fail "the edited cell still reads Cherries"
echo "atspi_test: frmMain's controls read with fitting roles and names; On top toggles alone;" \
     "the splitter is a separator that Tab reaches and the arrows move; ZkTable is a table of its cells"
