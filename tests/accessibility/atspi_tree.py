#!/usr/bin/python3
# Prints the accessible tree of one application as a screen reader sees it through AT-SPI:
# one line per object, "depth<TAB>role<TAB>name<TAB>states" (states sorted, comma-separated).
#   atspi_tree.py APPLICATION-NAME [SECONDS]
#   atspi_tree.py --where APPLICATION-NAME OBJECT-NAME   the object's centre on the screen
# Waits up to SECONDS (10) for the application to appear on the accessibility bus.
import sys
import time

import pyatspi


def find_application(name, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name and app.childCount > 0:
                return app
        time.sleep(0.2)
    return None


def walk(node, depth, out):
    states = sorted(pyatspi.stateToString(s) for s in node.getState().getStates())
    line = f"{depth}\t{node.getRoleName()}\t{node.name}\t{','.join(states)}"
    try:
        value = node.queryValue()
        line += f"\tvalue={value.currentValue:g}"
    except NotImplementedError:
        pass
    out.append(line)
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            walk(child, depth + 1, out)


def where(app, name):
    stack = [app]
    while stack:
        node = stack.pop()
        if node.name == name and node.getRoleName() != "filler":
            box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            return f"{box.x + box.width // 2} {box.y + box.height // 2}"
        stack.extend(c for c in (node.getChildAtIndex(i) for i in range(node.childCount)) if c is not None)
    return None


def main():
    if sys.argv[1] == "--where":
        app = find_application(sys.argv[2], 10)
        centre = where(app, sys.argv[3]) if app else None
        if centre is None:
            print(f"atspi_tree: no object '{sys.argv[3]}' in '{sys.argv[2]}'", file=sys.stderr)
            return 1
        print(centre)
        return 0
    name = sys.argv[1]
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 10
    app = find_application(name, seconds)
    if app is None:
        print(f"atspi_tree: no application '{name}' on the accessibility bus", file=sys.stderr)
        return 1
    out = []
    walk(app, 0, out)
    print("\n".join(out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
