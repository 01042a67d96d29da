#!/usr/bin/python3
"""The desktop program's accessibility tree as a screen reader reads it.

The real quillmark runs in a private Xvfb with a private session bus and accessibility bus (at-spi2-core),
the bus switched on as a desktop's accessibility setting does; its tree is read through AT-SPI (pyatspi) and
worked with real key presses (xdotool). Checked as one table: each paired control's role, name and text
after a Paste of the example report, each caption's description, the unit fields renamed after a race
change, the preview of Quick read line by line and walked and selected with the keyboard, and the window
menu opened from the keyboard. Every process it starts is ended by its id before it returns.

Usage: accessibility_test.py QUILLMARK QUILLMARK_QUICK REPORT
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

TIMEOUT = 10.0

# (role, name, text after the Paste of the example report): every field of the main dialog, by its caption.
FIELDS = [
    ("text", "Province", "Ashenvale (4:12)"),
    ("combo box", "Race", "Human"),
    ("text", "Land", "1,000"),
    ("text", "Networth", "123,456"),
    ("text", "Money", "123,456"),
    ("text", "Peasants", "15,230"),
    ("text", "Employed", "92"),
    ("text", "Runes", "8,200"),
    ("text", "Food", "45,000"),
    ("text", "Leader", "Lord Aldric the Bold"),
    ("text", "Velorian Date", "March 3, YR2"),
    ("text", "Soldiers", "1,000"),
    ("text", "Swordsmen", "2,000"),
    ("text", "Archers", "3,000"),
    ("text", "Knights", "500"),
    ("text", "Thieves", "250"),
    ("text", "Wizards", "400"),
    ("text", "Boats", "12"),
    ("label", "Total Defence Points", "12,000"),
    ("label", "Defence To Acre Ratio", "12.00"),
    ("label", "Total Offense Points", "9,500"),
    ("label", "Thief To Acre Ratio", "0.25"),
    ("label", "Networth To Acre Ratio", "123.46"),
    ("label", "Wizard To Acre Ratio", "0.40"),
    ("label", "Military Cost", "1,300 Gold Coins"),
]

# After Orc is chosen in the race list, the unit fields keep their figures under Orc's unit names.
ORC_UNITS = [
    ("combo box", "Race", "Orc"),
    ("text", "Warriors", "2,000"),
    ("text", "Hammerthrowers", "3,000"),
    ("text", "Ogres", "500"),
]

WINDOW_MENU = ["Restore", "Move", "Minimize", "", "Close", "", "About Quillmark..."]


class Checks:
    """One row per check; the failed ones are printed as a table at the end."""

    def __init__(self):
        self.rows = []

    def expect(self, what, expected, got):
        self.rows.append((what, expected, got, expected == got))

    def report(self):
        failed = [row for row in self.rows if not row[3]]
        for what, expected, got, _ in failed:
            print(f"FAILED {what}: expected {expected!r}, got {got!r}")
        print(f"{len(self.rows) - len(failed)} passed, {len(failed)} failed")
        return not failed


class Session:
    """Xvfb, a session bus and the accessibility bus, each ended by its id when the session ends."""

    def __init__(self):
        self.runtime = tempfile.mkdtemp(prefix="qm-a11y-")
        self.processes = []
        self.env = dict(os.environ)
        for name in ("WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON"):
            self.env.pop(name, None)
        # A runtime folder of its own keeps the accessibility bus's socket apart from any other session's.
        self.env.update(XDG_RUNTIME_DIR=self.runtime, QT_QPA_PLATFORM="xcb")
        self.env["DISPLAY"] = ":" + self._start_reporting(
            ["Xvfb", "-displayfd", "{fd}", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"])
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self._start_reporting(
            ["dbus-daemon", "--session", "--nofork", "--print-address={fd}"])
        self.bus = self.processes[-1]
        # The accessibility bus, started by the session bus as a desktop starts it, and switched on as the
        # desktop's accessibility setting switches it on.
        self.dbus_send("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress")
        self.dbus_send("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties.Set",
                       "string:org.a11y.Status", "string:IsEnabled", "variant:boolean:true")
        os.environ.update(self.env)

    def _start_reporting(self, argv):
        """Starts a server that writes where it listens on a descriptor, and returns what it wrote."""
        read, write = os.pipe()
        argv = [arg.replace("{fd}", str(write)) for arg in argv]
        self.processes.append(subprocess.Popen(argv, pass_fds=(write,), env=self.env,
                                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        os.close(write)
        with os.fdopen(read) as reported:
            line = reported.readline().strip()
        if not line:
            raise RuntimeError(f"{argv[0]} did not start")
        return line

    def dbus_send(self, destination, path, method, *arguments):
        subprocess.run(["dbus-send", "--session", "--print-reply", f"--dest={destination}", path, method,
                        *arguments], env=self.env, check=True, stdout=subprocess.DEVNULL, timeout=TIMEOUT)

    def start(self, argv, **kwargs):
        process = subprocess.Popen(argv, env=self.env, **kwargs)
        self.processes.append(process)
        return process

    def end(self):
        # The session bus started the accessibility bus and its registry: they are its descendants.
        doomed = descendants(self.bus.pid)
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
        for pid in doomed:
            try:
                os.kill(pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        for process in self.processes:
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline and any(alive(pid) for pid in doomed):
            time.sleep(0.02)
        for pid in doomed:
            if alive(pid):
                os.kill(pid, signal.SIGKILL)
        shutil.rmtree(self.runtime, ignore_errors=True)


def descendants(root):
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as stat:
                    parent = int(stat.read().rsplit(")", 1)[1].split()[1])
            except (OSError, IndexError, ValueError):
                continue
            children.setdefault(parent, []).append(int(entry))
    found, todo = [], [root]
    while todo:
        for child in children.get(todo.pop(), []):
            found.append(child)
            todo.append(child)
    return found


def alive(pid):
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def wait_for(condition, what):
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        try:
            found = condition()
        except Exception:  # the tree changes under a reader while windows come and go
            found = None
        if found:
            return found
        time.sleep(0.05)
    raise RuntimeError(f"timed out waiting for {what}")


def key(*keys):
    time.sleep(0.05)  # as a user, who does not press the next key inside the same millisecond
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True)


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)]


def text_of(node):
    return node.queryText().getText(0, -1)


def labelled_by(pyatspi, node):
    return [(target.getRoleName(), target.name) for relation in node.getRelationSet()
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
            for target in (relation.getTarget(i) for i in range(relation.getNTargets()))]


def main(program, quick, report):
    session = Session()
    checks = Checks()
    try:
        walk(session, checks, program, quick, report)
    except RuntimeError as error:  # a window or state that never came: the checks so far still count
        checks.expect("the walk through the program", "to reach its end", str(error))
    finally:
        session.end()
    return 0 if checks.report() else 1


def walk(session, checks, program, quick, report):
    import pyatspi  # connects to the accessibility bus of the session just made
    from gi.repository import GLib

    # Listening from the start, as a screen reader does: the program learns at its start which events
    # anyone listens to.
    focused = []
    pyatspi.Registry.registerEventListener(lambda event: event.detail1 and focused.append(event.source),
                                           "object:state-changed:focused")
    session.start(["xclip", "-selection", "clipboard", "-quiet", "-i", report],
                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    session.start([program])

    def application():
        desktop = pyatspi.Registry.getDesktop(0)
        return next((app for app in children(desktop) if app is not None and app.name == "quillmark"), None)

    def window(name, role="dialog"):
        return next((node for node in children(application())
                     if node.name.startswith(name) and node.getRoleName() == role), None)

    def active(node):
        return node is not None and node.getState().contains(pyatspi.STATE_ACTIVE)

    dialog = wait_for(lambda: window("Veloria Util - v "), "the main dialog")
    wait_for(lambda: active(dialog), "the main dialog to take the keyboard")

    def controls():
        return {(node.getRoleName(), node.name): node for node in children(dialog)}

    key("alt+p")
    wait_for(lambda: text_of(controls()[("text", "Province")]) == "Ashenvale (4:12)", "the Paste")
    shown = controls()
    for role, name, text in FIELDS:
        node = shown.get((role, name))
        checks.expect(f"{role} {name!r}: its text", text, text_of(node) if node else "(no such control)")
        caption = shown.get(("check box", name))
        # A statistic's label takes no focus; its check box, which does, says the figure too.
        figure = f"; now {text}" if role == "label" else ""
        checks.expect(f"check box {name!r}: its description", f"Puts {name} in Copy{figure}",
                      caption.description if caption else "(no such control)")
    # Every field is labelled by its caption: an edit, the race list and a statistic.
    for name in ("Land", "Race", "Total Defence Points", "Military Cost"):
        field = next((node for (role, named), node in shown.items() if named == name and role != "check box"), None)
        checks.expect(f"{name!r}: labelled by", [("check box", name)], labelled_by(pyatspi, field) if field else None)
    checks.expect("fields without a name", [],
                  [text_of(node) for (role, name), node in shown.items() if role == "text" and not name])

    # The race list by the keyboard, as a player would: its last race is Orc.
    shown[("combo box", "Race")].queryComponent().grabFocus()
    wait_for(lambda: shown[("combo box", "Race")].getState().contains(pyatspi.STATE_FOCUSED), "the race list")
    key("End")
    wait_for(lambda: ("text", "Warriors") in controls(), "the unit fields' new names")
    shown = controls()
    for role, name, text in ORC_UNITS:
        node = shown.get((role, name))
        checks.expect(f"after Orc, {role} {name!r}: its text", text,
                      text_of(node) if node else "(no such control)")
    # A letter chooses too, and only the list, which has the focus, says it is focused: none of the items
    # of its closed popup.
    key("h")
    wait_for(lambda: text_of(controls()[("combo box", "Race")]) == "Halfling", "Halfling, chosen by its letter")
    race = controls()[("combo box", "Race")]
    items = [item for popup in children(race) for item in children(popup)]
    checks.expect("after a letter, the focused among the race list and its items",
                  ["Race"], [node.name for node in [race] + items
                             if node.getState().contains(pyatspi.STATE_FOCUSED)])
    checks.expect("after a letter, the race list's items", 7, len(items))

    # A statistic's check box says the figure of the moment: recomputed for Halfling, then Clear's.
    def figures(name):
        return (controls()[("check box", name)].description, text_of(controls()[("label", name)]))

    described, shown = figures("Total Offense Points")
    checks.expect("after Halfling, the Total Offense Points check box's figure",
                  f"Puts Total Offense Points in Copy; now {shown}", described)
    checks.expect("after Halfling, the Total Offense Points figure is recomputed", True, shown != "9,500")
    key("alt+l")
    wait_for(lambda: text_of(controls()[("text", "Province")]) == "Unknown", "the Clear")
    checks.expect("after Clear, the Total Offense Points check box's figure",
                  ("Puts Total Offense Points in Copy; now 0", "0"), figures("Total Offense Points"))

    # The preview of Quick: its text line by line, then walked and selected with the keyboard.
    key("alt+q")
    preview = wait_for(lambda: window("QMK", "alert"), "the preview box")
    wait_for(lambda: active(preview), "the preview box to take the keyboard")
    summary = subprocess.run([quick, report], check=True, capture_output=True).stdout.decode("cp1252")
    text = next(node for node in children(preview) if node.getRoleName() == "text").queryText()
    lines, offset = [], 0
    while offset < text.characterCount:
        line, start, end = text.getTextAtOffset(offset, pyatspi.TEXT_BOUNDARY_LINE_START)
        lines.append(line.rstrip("\n"))
        # A line may or may not hold the line feed that ends it.
        offset = end + 1 if text.getText(end, end + 1) == "\n" else max(end, offset + 1)
    checks.expect("preview: its text, line by line", summary.rstrip("\n").split("\n"), lines)
    key("shift+Tab")  # from OK back to the text
    key("Down", "Down", "shift+End")
    selected = wait_for(lambda: text.getNSelections() and text.getSelection(0), "a selection in the preview")
    checks.expect("preview: Down, Down, Shift+End selects the third line", "Leader : Lord Aldric the Bold",
                  text.getText(*selected))
    key("Escape")
    wait_for(lambda: window("QMK", "alert") is None and active(dialog), "the preview box to close")

    # The window menu from the keyboard: the first item offered has the focus, no name holds a shortcut.
    # A popup menu is no child of the application in Qt's tree: a screen reader meets it, as here,
    # through the focus moving to one of its items.
    del focused[:]
    key("shift+F10")

    def focused_item():
        while GLib.MainContext.default().iteration(False):
            pass
        return next((node for node in focused if node.getRoleName() == "menu item"), None)

    item = wait_for(focused_item, "an item of the window menu to take the focus")
    checks.expect("window menu: the item it starts on", "Move", item.name)
    checks.expect("window menu: its items' names", WINDOW_MENU,
                  [node.name if node.getRoleName() != "separator" else "" for node in children(item.parent)])
    key("Escape")
    key("Escape")
    ended = session.processes[-1].wait(timeout=TIMEOUT)
    checks.expect("the program's exit status after Escape", 0, ended)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
