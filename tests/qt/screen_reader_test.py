#!/usr/bin/python3
"""What a real screen reader says of the desktop program, step by step.

Debian's Orca reads the real quillmark in the private Xvfb, session bus and accessibility bus of
accessibility_test.py, with a private HOME and XDG folders (so its settings are the defaults), no speech
server (it finds no speech-dispatcher client, so it only logs what it would say) and its own process
namespace (Orca refuses to start while it sees another Orca of the same user, and this one sees none and
ends none). Its words are the "SPEECH OUTPUT" lines of its debug log, written to a terminal so that each
line arrives as it is written. One table of steps, each worked with real key presses, and the words each
must bring. Every process it starts is ended by its id before it returns.

Usage: screen_reader_test.py QUILLMARK REPORT
"""

import os
import re
import subprocess
import sys
import tempfile
import threading
import time
import tty

from accessibility_test import Session, children

STEP_TIMEOUT = 8.0  # seconds for a step's words to come; Orca speaks within a fraction of one
QUIET = 0.3  # seconds without new words that end a step

# (what the player does, the keys, the clipboard's text before the keys or None, the words that must come,
# and words that must not). The focus starts on Quick; each step starts where the one before it left it.
STEPS = [
    ("Tab to a field", ["Tab"], None, ["Province text", "Unknown selected"]),
    ("Paste", ["alt+p"], None, ["Paste push button"]),
    # Leaving a field is no news: its selection is kept, as a Windows edit keeps it.
    ("Tab to the race list", ["Tab", "Tab", "Tab", "Tab"], None, ["Race combo box", "Human"], ["unselected"]),
    ("Down in the race list", ["Down"], None, ["Orc"]),
    ("Up in the race list", ["Up"], None, ["Human"]),
    ("a letter in the race list", ["h"], None, ["Halfling"]),
    ("Home in the race list", ["Home"], None, ["Avian"]),
    ("End in the race list", ["End"], None, ["Orc"]),
    ("back to Human by letters", ["h", "h"], None, ["Human"]),
    ("Shift+Tab to a statistic's check box", ["shift+Tab"] * 13, None,
     ["Total Defence Points check box checked", "Puts Total Defence Points in Copy; now 12,000"]),
    ("Quick: the preview opens", ["alt+q"], None, ["alert QMK", "Summary, 26 lines: March 3, YR2"]),
    ("Shift+Tab to the preview's text", ["shift+Tab"], None, ["QMK read only text", "March 3, YR2"]),
    ("Down through the preview", ["Down"], None, ["Province : Ashenvale (4:12)"]),
    ("Down again", ["Down"], None, ["Leader : Lord Aldric the Bold"]),
    ("Escape closes the preview", ["Escape"], None, ["Veloria Util - v 1.11 dialog"]),
    ("a failed Paste", ["alt+p"], "not a report", ["alert Veloria Util Error", "ERROR : Not a valid string!"]),
    ("OK closes the box", ["Return"], None, ["Paste push button"]),
    ("Tab to a field", ["Tab", "Tab", "Tab"], None, ["Province text", "Ashenvale (4:12) selected"]),
    ("the field's menu, its first item", ["Menu", "Down"], None, ["Cut"]),
    ("Escape closes it, then a failed Paste", ["Escape", "alt+p"], None,
     ["alert Veloria Util Error", "ERROR : Not a valid string!"]),
    ("OK closes the box", ["Return"], None, ["Paste push button"]),
    # From the Paste button back to Military Cost's check box, then each box unticked on the way to the first.
    ("every box unticked", ["shift+Tab"] * 3 + ["space", "shift+Tab"] * 24 + ["space"], None,
     ["Province check box"]),
    ("Copy with nothing ticked", ["alt+c"], None,
     ["alert quillmark", "ALERT : Atleast one box should be checked!"]),
    ("OK closes the alert", ["Return"], None, ["Copy push button"]),
    ("Shift+F10 on a button: the window menu", ["shift+F10"], None, ["Move"]),
    ("Up to About", ["Up"], None, ["About Quillmark..."]),
    ("About opens", ["Return"], None, ["About Quillmark", "Quillmark Version"]),
    ("Escape closes About", ["Escape"], None, ["Copy push button"]),
]


class Speech:
    """Orca's words as it logs them, read from the terminal that is its debug file."""

    SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'(?=(?: voice=\S+)?\s*(?:\{|\[|$))")

    def __init__(self):
        self.master, self.terminal = os.openpty()
        tty.setraw(self.terminal)  # no line-end translation
        self.words = []
        self.lock = threading.Lock()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        pending = b""
        while True:
            try:
                chunk = os.read(self.master, 65536)
            except OSError:
                return
            if not chunk:
                return
            *lines, pending = (pending + chunk).split(b"\n")
            for line in lines:
                found = self.SPOKEN.search(line.decode("utf-8", "replace"))
                if found:
                    with self.lock:
                        self.words.append((time.monotonic(), found.group(1).strip()))

    def since(self, start):
        with self.lock:
            return [words for _, words in self.words[start:]]

    def count(self):
        with self.lock:
            return len(self.words)

    def last_time(self):
        with self.lock:
            return self.words[-1][0] if self.words else 0.0

    def wait_for(self, start, wanted, timeout=STEP_TIMEOUT):
        """Waits until every wanted phrase is in what was said since start, then for a quiet moment, so that
        a step's late words do not count for the next. Returns what was said."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            said = " | ".join(self.since(start))
            if all(phrase in said for phrase in wanted):
                while time.monotonic() - self.last_time() < QUIET:
                    time.sleep(0.05)
                return self.since(start)
            time.sleep(0.05)
        return self.since(start)


def put_on_clipboard(session, text):
    owner = session.start(["xclip", "-selection", "clipboard", "-quiet"], stdin=subprocess.PIPE,
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    owner.stdin.write(text.encode())
    owner.stdin.close()
    # xclip owns the clipboard once it reads back what it holds.
    deadline = time.monotonic() + 5
    while time.monotonic() < deadline:
        shown = subprocess.run(["xclip", "-selection", "clipboard", "-o"], env=session.env, capture_output=True)
        if shown.stdout.decode(errors="replace") == text:
            return
        time.sleep(0.05)
    raise RuntimeError("the clipboard never held the step's text")


def start_orca(session, speech):
    home = tempfile.mkdtemp(prefix="home-", dir=session.runtime)
    # A speechd module that cannot be imported: Orca then has no speech server and only logs its words.
    no_speech = os.path.join(home, "no-speech-server")
    os.makedirs(no_speech)
    with open(os.path.join(no_speech, "speechd.py"), "w") as module:
        module.write("raise ImportError('no speech server in this test')\n")
    env = dict(session.env, HOME=home, PYTHONPATH=no_speech, GSETTINGS_BACKEND="memory",
               **{name: os.path.join(home, folder) for name, folder in
                  [("XDG_CONFIG_HOME", "config"), ("XDG_DATA_HOME", "data"), ("XDG_CACHE_HOME", "cache"),
                   ("XDG_STATE_HOME", "state")]})
    # A process namespace of its own (a user namespace too, for a user who is not root), which Orca, its
    # first process, takes down with it.
    namespace = ["unshare", "--pid", "--fork", "--mount-proc", "--kill-child"]
    if os.getuid() != 0:
        namespace[1:1] = ["--user", "--map-current-user"]
    orca = subprocess.Popen(namespace + ["orca", "--debug-file", os.ttyname(speech.terminal)], env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    session.processes.append(orca)
    said = speech.wait_for(0, ["Screen reader on"], timeout=30)
    if "Screen reader on." not in said:
        raise RuntimeError(f"Orca did not start (exit status {orca.poll()})")


def key(*keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers", "--delay", "60", *keys], check=True)


def main(program, report):
    session = Session()
    speech = Speech()
    failed = []
    started = time.monotonic()
    try:
        start_orca(session, speech)
        put_on_clipboard(session, open(report).read())
        start = speech.count()
        quillmark = session.start([program])
        steps = [("start", None, None, ["Veloria Util - v 1.11 dialog", "Quick push button"])] + STEPS
        for what, keys, clipboard, wanted, *never in steps:
            if clipboard is not None:
                put_on_clipboard(session, clipboard)
                start = speech.count()
            if keys:
                key(*keys)
            said = speech.wait_for(start, wanted)
            start = speech.count()
            heard = " | ".join(said)
            missing = [f"not heard {phrase!r}" for phrase in wanted if phrase not in heard]
            missing += [f"heard {phrase!r}" for phrase in (never[0] if never else []) if phrase in heard]
            print(f"{'FAILED' if missing else 'ok':6} {what}: {heard}")
            if missing:
                failed.append((what, missing))
        # The walk ends where it began: Escape ends the program.
        key("Escape")
        checks_exit = quillmark.wait(timeout=10)
        if checks_exit != 0:
            failed.append(("Escape ends the program", [f"exit status 0, not {checks_exit}"]))
    except (RuntimeError, subprocess.TimeoutExpired) as error:
        failed.append(("the walk through the program", [str(error)]))
    finally:
        session.end()
        os.close(speech.master)
        os.close(speech.terminal)
    for what, missing in failed:
        print(f"FAILED {what}: {', '.join(missing)}")
    print(f"{len(failed)} of {len(STEPS) + 1} steps failed, in {time.monotonic() - started:.1f} s")
    return 1 if failed else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
