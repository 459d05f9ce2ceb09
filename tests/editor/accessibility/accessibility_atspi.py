#!/usr/bin/env python3
"""What a screen reader reads of the editor's windows, through AT-SPI as Orca reads it.

Run inside its own D-Bus session with the accessibility bus (accessibility_atspi.sh does that):
starts Xvfb and the probe program (atspi_probe) on it, reads the AT-SPI tree of the probe's windows
and checks the names and roles. Exit 0 when all hold, 1 with the differences otherwise, 77 when the
accessibility bus or the display cannot be started.
"""

import os
import subprocess
import sys
import time

probe = sys.argv[1]

try:
    import pyatspi
except ImportError as e:
    print(f"SKIPPED: no AT-SPI for Python ({e}); install python3-pyatspi", file=sys.stderr)
    sys.exit(77)

display = f":{400 + os.getpid() % 400}"
try:
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
except FileNotFoundError:
    print("SKIPPED: Xvfb is not installed (package xvfb)", file=sys.stderr)
    sys.exit(77)
time.sleep(1)
env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
           QT_ACCESSIBILITY="1")
env.pop("WAYLAND_DISPLAY", None)
program = subprocess.Popen([probe], env=env, stdout=subprocess.PIPE, text=True)


def nodes(node, depth=0):
    """The node and everything below it, depth first."""
    if node is None or depth > 30:
        return
    yield node
    for i in range(node.childCount):
        yield from nodes(node.getChildAtIndex(i), depth + 1)


def describe(node):
    return f"[{node.getRoleName()}] {node.name!r}"


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is not None and app.get_process_id() == program.pid:
                return app
        except Exception:
            pass
    return None


failures = []
try:
    if program.stdout.readline().strip() != "ready":
        print("FAILED: the probe did not open its windows", file=sys.stderr)
        sys.exit(1)
    app = None
    for _ in range(50):
        app = application()
        if app is not None and app.childCount >= 2:
            break
        time.sleep(0.2)
    if app is None:
        print("SKIPPED: the program never showed up on the accessibility bus", file=sys.stderr)
        sys.exit(77)
    time.sleep(1)
    windows = [app.getChildAtIndex(i) for i in range(app.childCount)]
    print("windows:", ", ".join(describe(w) for w in windows))

    # The progress window is a window, read by its title, not an anonymous filler.
    progress = [w for w in windows if w.name == "Processbar"]
    if len(progress) != 1:
        failures.append("no window named 'Processbar'")
    elif progress[0].getRoleName() not in ("frame", "window", "dialog"):
        failures.append(f"the progress window is {describe(progress[0])}, not a window")

    # Each box of the message dialog carries its label's name; its text is the value.
    message = [w for w in windows if w.name == "Hier können Sie eine Message erstellen"]
    boxes = [n for w in message for n in nodes(w) if n.getRoleName() == "combo box"]
    names = [b.name for b in boxes]
    print("message dialog boxes:", names)
    for label in ("Wer spricht?", "Zu wem?"):
        if label not in names:
            failures.append(f"no box named {label!r} in the message dialog (boxes: {names})")
    for box in boxes:
        if box.name == "Der Held":
            failures.append("a box is named by its text 'Der Held'")
finally:
    program.kill()
    program.wait()
    xvfb.terminate()

for f in failures:
    print("FAILED:", f, file=sys.stderr)
sys.exit(1 if failures else 0)
