#!/usr/bin/python3
"""Prints what a screen reader reads of a program's window: the texts of its labels, one a line.

Usage: window_text.py PID TITLE
Waits (up to 30 s) for a window of process PID named TITLE (AT-SPI, as Orca reads it; the program
runs with Qt's accessibility on, inside a D-Bus session with the accessibility bus). Exit 1 when
there is none.
"""

import sys
import time

import pyatspi

pid = int(sys.argv[1])
title = sys.argv[2]


def nodes(node, depth=0):
    if node is None or depth > 30:
        return
    yield node
    for i in range(node.childCount):
        yield from nodes(node.getChildAtIndex(i), depth + 1)


def window():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is None or app.get_process_id() != pid:
                continue
        except Exception:
            continue
        for k in range(app.childCount):
            w = app.getChildAtIndex(k)
            if w is not None and w.name == title and w.getState().contains(pyatspi.STATE_SHOWING):
                return w
    return None


for _ in range(150):
    found = window()
    if found is not None:
        texts = [n.name for n in nodes(found) if n.getRoleName() == "label" and n.name]
        if texts:
            print("\n".join(texts))
            sys.exit(0)
    time.sleep(0.2)
print(f"no window {title!r} of process {pid}", file=sys.stderr)
sys.exit(1)
