#!/usr/bin/python3
"""The tutor as a screen reader meets it on the Linux desktop: the real program under a
private Xvfb, a private session bus and the AT-SPI registry of at-spi2-core, read with
pyatspi (Debian's python3-pyatspi), as Orca reads it. Each check names what it found.

Usage: screen_reader_test.py PROGRAM. Exit code 0 when every check holds, 1 when one
fails, 77 when a tool it needs is not installed."""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

PROGRAM = sys.argv[1]
LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
WAIT = 15.0  # seconds any one thing may take to appear

for tool in ("Xvfb", "xdotool", "dbus-daemon"):
    if shutil.which(tool) is None:
        print(f"SKIP: {tool} is not installed")
        sys.exit(77)
if not os.path.exists(LAUNCHER):
    print("SKIP: at-spi2-core is not installed")
    sys.exit(77)

work = tempfile.mkdtemp(prefix="j3-screen-reader-")
started = []  # (name, Popen) of everything this test started, ended at its end
failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures.append(what)
    return condition


def clean_up():
    for _, process in reversed(started):
        if process.poll() is None:
            process.terminate()
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
    shutil.rmtree(work, ignore_errors=True)


def start(name, command, env, **options):
    process = subprocess.Popen(command, env=env, **options)
    started.append((name, process))
    return process


def private_environment():
    home = os.path.join(work, "home")
    runtime = os.path.join(work, "runtime")
    os.makedirs(home, exist_ok=True)
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": home, "XDG_RUNTIME_DIR": runtime,
           "LANG": "C.UTF-8"}
    return env


def start_x_server(env):
    read, write = os.pipe()
    start("Xvfb", ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"], env,
          pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as display:
        number = display.readline().strip()
    env["DISPLAY"] = ":" + number


def start_session_bus(env):
    address = "unix:path=" + os.path.join(work, "bus")
    bus = start("dbus-daemon", ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + address,
                                "--print-address"], env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    bus.stdout.readline()  # the address, once it listens
    env["DBUS_SESSION_BUS_ADDRESS"] = address


def processes_of(home, but):
    """Processes whose environment has this HOME, but those listed: what was left running."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit() or int(entry) in but or int(entry) == os.getpid():
            continue
        try:
            with open(f"/proc/{entry}/environ", "rb") as environ:
                if b"\0HOME=" + home.encode() + b"\0" in b"\0" + environ.read() + b"\0":
                    with open(f"/proc/{entry}/cmdline", "rb") as command:
                        found.append(entry + " " + command.read().split(b"\0")[0].decode())
        except OSError:
            pass
    return found


def pump(seconds):
    """Lets pyatspi's GLib main context deliver events for a while."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def wait_for(what, find):
    end = time.monotonic() + WAIT
    while time.monotonic() < end:
        found = find()
        if found:
            return found
        pump(0.1)
    return find()


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "j3-tense":
            return app
    return None


def window(title):
    app = application()
    if app is None:
        return None
    for i in range(app.childCount):
        w = app.getChildAtIndex(i)
        if w is not None and w.name == title:
            return w
    return None


def children(accessible, role):
    return [c for c in accessible if c is not None and c.getRole() == role]


def button_names(w):
    return [b.name for b in children(w, pyatspi.ROLE_PUSH_BUTTON)]


def focused(w):
    return [b.name for b in children(w, pyatspi.ROLE_PUSH_BUTTON) if b.getState().contains(pyatspi.STATE_FOCUSED)]


def key(name):
    subprocess.run(["xdotool", "key", name], env=env, check=True)


def print_rows(voice, tense):
    """The rows of a tense as `j3-tense --print` writes them: English TAB Tamil."""
    out = subprocess.run([PROGRAM, "--print", voice], env=env, capture_output=True, text=True, check=True).stdout
    lines = out.split("\n")
    start_at = lines.index(f"{voice.capitalize()} voice, {tense}") + 1
    return [tuple(line.split("\t")) for line in lines[start_at:start_at + 7]]


events = []


class Stop(Exception):
    """A check failed that the later ones need."""


def on_event(event):
    events.append((event.type, event.source.name if event.source is not None else None, event.detail1))


def focus_events():
    return [name for kind, name, on in events if kind.startswith("object:state-changed:focused") and on == 1]


MENU = ["Active Voice", "Passive Voice", "Exit", "About", "J3-Tense logo", "Close", "Minimise"]
ACTIVE_TENSES = ["Simple Present", "Present continuous", "Present perfect", "Present perfect continuous",
                 "Simple Past", "Past continuous", "Past perfect", "Past perfect continuous", "Simple Future",
                 "Future continuous", "Future perfect", "Future perfect continuous"]
PASSIVE_TENSES = ["Simple Present", "Present continuous", "Present perfect", "Simple Past", "Past continuous",
                  "Past perfect", "Simple Future", "Future perfect"]
ABOUT = ["J3-Tense for Tamil readers", "English tenses of", "OK", "the verb WRITE"]

try:
    env = private_environment()
    start_x_server(env)

    # ---- without a session bus: the tutor starts as before, loads nothing of it -------
    bare = dict(env)
    tutor = start("tutor without a bus", [PROGRAM], bare, stderr=subprocess.PIPE, text=True)
    shown = False
    end = time.monotonic() + WAIT
    while time.monotonic() < end and not shown:
        shown = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(tutor.pid)], env=env,
                               capture_output=True).returncode == 0
        time.sleep(0.1)
    check(shown, "without a session bus the menu shows")
    with open(f"/proc/{tutor.pid}/maps") as maps:
        mapped = maps.read()
    check("libatk" not in mapped and "libglib" not in mapped,
          "without a session bus no part of ATK, its bridge or GLib is loaded")
    tutor.terminate()
    tutor.wait(5)
    check(tutor.returncode is not None, "the tutor without a bus ends when asked")
    left = processes_of(env["HOME"], [p.pid for _, p in started])
    check(left == [], f"without a session bus the tutor started nothing that outlives it: {left}")

    # ---- the desktop's accessibility stack ----------------------------------------------
    start_session_bus(env)
    start("at-spi-bus-launcher", [LAUNCHER], env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.environ.update(env)
    try:
        import pyatspi
        from gi.repository import GLib
    except ImportError:
        print("SKIP: python3-pyatspi is not installed")
        sys.exit(77)
    context = GLib.MainContext.default()
    pyatspi.Registry.registerEventListener(on_event, "object:state-changed:focused", "focus:", "window:activate",
                                           "object:children-changed")

    tutor = start("tutor", [PROGRAM], env, stderr=subprocess.PIPE, text=True)
    menu = wait_for("menu", lambda: window("J3-Tense"))
    if not check(menu is not None, "the desktop lists the application j3-tense with its window J3-Tense"):
        raise Stop
    check(menu.getRole() == pyatspi.ROLE_FRAME, f"the menu is a frame ({menu.getRoleName()})")
    check(button_names(menu) == MENU, f"the menu's push buttons: {button_names(menu)}")
    check(focused(menu) == [], f"nothing is lit when the menu opens: {focused(menu)}")
    check(wait_for("active", lambda: menu.getState().contains(pyatspi.STATE_ACTIVE)), "the menu is the active window")

    # ---- the lit button is the focused one, as Tab moves it --------------------------------
    for expected in ("Active Voice", "Passive Voice"):
        before = len(focus_events())
        key("Tab")
        heard = wait_for("focus", lambda: focus_events()[before:])
        check(heard == [expected], f"Tab: the focus event names {heard}")
        check(focused(menu) == [expected], f"Tab: the focused button is {focused(menu)}")
    key("shift+Tab")
    check(wait_for("back", lambda: focused(menu) == ["Active Voice"]), "Shift+Tab: Active Voice is focused again")

    # ---- a tense window, its rows --------------------------------------------------------------
    key("space")
    active = wait_for("active voice", lambda: window("J3-TENSE"))
    if not check(active is not None, "Space on Active Voice opens the window J3-TENSE"):
        raise Stop
    check(active.getRole() == pyatspi.ROLE_DIALOG, f"the tense window is a dialog ({active.getRoleName()})")
    check(button_names(active) == ACTIVE_TENSES + ["Exit", "Close"], f"its push buttons: {button_names(active)}")
    check(children(active, pyatspi.ROLE_LABEL) == [], "no row is offered before a tense is chosen")
    check(wait_for("activation", lambda: active.getState().contains(pyatspi.STATE_ACTIVE)
                   and not menu.getState().contains(pyatspi.STATE_ACTIVE)), "the tense window is the active one")
    before = len(focus_events())
    key("Tab")
    check(wait_for("focus", lambda: focus_events()[before:]) == ["Simple Present"], "Tab: Simple Present is heard")
    key("space")
    rows = wait_for("rows", lambda: children(active, pyatspi.ROLE_LABEL) if len(
        children(active, pyatspi.ROLE_LABEL)) == 7 else None)
    check(rows is not None and len(rows) == 7, "Space: seven rows appear")
    check(focused(active) == ["Simple Present"], f"after Space the focused button is {focused(active)}")
    expected_rows = print_rows("active", "Simple Present")
    for r, (english, tamil) in enumerate(expected_rows):
        row = rows[r]
        text = row.queryText()
        whole = text.getText(0, -1)
        check(row.name == english and whole == english + "\n" + tamil, f"row {r + 1}: {whole!r}")
        tamil_at = len(english) + 1
        attributes, start_at, end_at = text.getAttributeRun(tamil_at, False)
        check("language:ta" in attributes and (start_at, end_at) == (tamil_at, text.characterCount),
              f"row {r + 1}: its Tamil is marked Tamil: {attributes} over {start_at}..{end_at}")
        attributes, start_at, end_at = text.getAttributeRun(0, False)
        check("language:en" in attributes and (start_at, end_at) == (0, tamil_at),
              f"row {r + 1}: its English is marked English: {attributes} over {start_at}..{end_at}")
    line = rows[0].queryText().getTextAtOffset(len(expected_rows[0][0]) + 2, pyatspi.TEXT_BOUNDARY_LINE_START)
    check(line[0] == expected_rows[0][1], f"row 1 read by lines: its second line is {line[0]!r}")

    # Another tense: the same rows, their texts changed.
    before = len(focus_events())
    key("Tab")
    key("Tab")
    check(wait_for("focus", lambda: focus_events()[before:]) == ["Present continuous", "Present perfect"],
          f"Tab, Tab: {focus_events()[before:]}")
    key("space")
    expected_rows = print_rows("active", "Present perfect")
    check(wait_for("new rows", lambda: [r.queryText().getText(0, -1) for r in children(active, pyatspi.ROLE_LABEL)]
                   == [e + "\n" + t for e, t in expected_rows]),
          f"Space on Present perfect: the rows read {children(active, pyatspi.ROLE_LABEL)[0].queryText().getText(0, -1)!r}, ...")

    # The pointer lights a button: that too is a focus change, and is heard.
    exit_button = [b for b in children(active, pyatspi.ROLE_PUSH_BUTTON) if b.name == "Exit"][0]
    extents = exit_button.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    before = len(focus_events())
    subprocess.run(["xdotool", "mousemove", str(extents.x + extents.width // 2), str(extents.y + extents.height // 2)],
                   env=env, check=True)
    check(wait_for("pointer", lambda: focus_events()[before:]) == ["Exit"],
          f"the pointer over Exit (at its extents {extents.x},{extents.y} {extents.width}x{extents.height}) lights it, heard as {focus_events()[before:]}")

    # Space on the lit Exit ends the window: the menu is back, the dialog gone from the tree.
    key("space")
    check(wait_for("closed", lambda: window("J3-TENSE") is None), "Space on Exit: the tense window leaves the tree")
    check(wait_for("menu active", lambda: menu.getState().contains(pyatspi.STATE_ACTIVE)), "the menu is active again")

    # ---- the other windows' buttons -------------------------------------------------------------
    def click(accessible, name):
        found = [b for b in children(accessible, pyatspi.ROLE_PUSH_BUTTON) if b.name == name][0]
        extents = found.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        subprocess.run(["xdotool", "mousemove", str(extents.x + 5), str(extents.y + 5), "click", "1"], env=env,
                       check=True)

    for button, title, names, end in (("Passive Voice", "J3-TENSE", PASSIVE_TENSES + ["Exit", "Close"], "Close"),
                                      ("About", "About J3-Tense", ABOUT, "OK")):
        click(menu, button)
        opened = wait_for(title, lambda: [w for w in application() if w is not None and w.name == title and
                                          w.getRole() == pyatspi.ROLE_DIALOG])
        if not check(bool(opened), f"{button} opens the window {title}"):
            continue
        check(button_names(opened[0]) == names, f"{button}: its window has {button_names(opened[0])}")
        click(opened[0], end)
        check(wait_for("closed", lambda: application().childCount == 1), f"{button}: {end} closes it")
except Stop:
    pass
finally:
    clean_up()

print(f"{len(failures)} failed" if failures else "all checks hold")
sys.exit(1 if failures else 0)
