#!/usr/bin/python3
"""The page's main flows in the two other browsers a player may have, both from Debian: Firefox ESR,
driven over its own Marionette socket (a small client below: no geckodriver here), and WebKitGTK's
MiniBrowser through WebKitWebDriver under selenium. Each runs in a private X server with the real X
clipboard, set and read with xclip, and each works the page by keys and clicks: Quick by Ctrl+V on the
page; Quick by its button, which makes the browser ask whether the page may read the clipboard (Firefox's
own Paste confirmation, MiniBrowser's info bar), answered both ways: allowed, the browser hands over the
text, and refused, the page's paste box takes a Ctrl+V; a text that is no report and its error box; and
About from the window menu. What lands on the clipboard is compared
with quillmark-quick.

Usage: other_browsers_test.py PAGE QUILLMARK_QUICK [unittest arguments]
"""

import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page_test  # noqa: E402
from page_test import ORC, REPORT, quick  # noqa: E402

PAGE = None
CONTROL, ALT, ENTER = "\ue009", "\ue00a", "\ue007"
ELEMENT = "element-6066-11e4-a52e-4f735466cecf"
display = None


def start_xvfb():
    """A private X server; its display number, read from -displayfd once it takes clients."""
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                              pass_fds=(write,), stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as f:
        number = f.readline().strip()
    if not number:
        raise RuntimeError("Xvfb did not start")
    return server, ":" + number


def setUpModule():
    global display
    display = start_xvfb()
    os.environ["DISPLAY"] = display[1]
    os.environ.pop("WAYLAND_DISPLAY", None)


def tearDownModule():
    if display:
        display[0].terminate()
        display[0].wait()


def set_clipboard(text):
    # Offered as desktop programs offer text: WebKitGTK's clipboard read takes no other type.
    subprocess.run(["xclip", "-selection", "clipboard", "-t", "text/plain;charset=utf-8", "-i"],
                   input=text.encode("utf-8"), stderr=subprocess.DEVNULL, check=True)


def clipboard():
    run = subprocess.run(["xclip", "-selection", "clipboard", "-o"], capture_output=True, check=False)
    return run.stdout.decode("utf-8")


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def wait(condition, timeout=20, what="the page"):
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(0.05)


class Marionette:
    """Firefox's remote protocol: length-prefixed JSON over TCP, [0, id, command, parameters] answered by
    [1, id, error, result]. Only what these tests need."""

    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="quillmark-firefox.")
        prefs = {
            "marionette.port": 0,  # any free port, written to MarionetteActivePort in the profile
            "browser.shell.checkDefaultBrowser": False, "browser.aboutwelcome.enabled": False,
            "datareporting.policy.dataSubmissionEnabled": False, "toolkit.telemetry.reportingpolicy.firstRun": False,
            "app.update.disabledForTesting": True, "network.captive-portal-service.enabled": False,
            "network.connectivity-service.enabled": False,
        }
        with open(os.path.join(self.profile, "user.js"), "w", encoding="utf-8") as f:
            for name, value in prefs.items():
                f.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
        # System access: the tests answer Firefox's own Paste confirmation, which is the browser's window.
        self.process = subprocess.Popen(["firefox-esr", "--marionette", "--remote-allow-system-access", "--no-remote",
                                         "--profile", self.profile, "about:blank"],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = os.path.join(self.profile, "MarionetteActivePort")
        port = int(wait(lambda: os.path.exists(port_file) and read(port_file).strip(), 60, "Marionette"))
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=60)
        self.buffer = b""
        self.id = 0
        self._read()  # the server's greeting
        self.command("WebDriver:NewSession", {"capabilities": {"alwaysMatch": {"unhandledPromptBehavior": "ignore"}}})

    def _read(self):
        while b":" not in self.buffer:
            self.buffer += self.sock.recv(65536)
        size, _, rest = self.buffer.partition(b":")
        while len(rest) < int(size):
            rest += self.sock.recv(65536)
        self.buffer = rest[int(size):]
        return json.loads(rest[:int(size)])

    def command(self, name, parameters=None):
        self.id += 1
        data = json.dumps([0, self.id, name, parameters or {}]).encode("utf-8")
        self.sock.sendall(str(len(data)).encode("ascii") + b":" + data)
        while True:
            answer = self._read()
            if answer[0] == 1 and answer[1] == self.id:
                break
        if answer[2]:
            raise RuntimeError(f"{name}: {answer[2].get('error')}: {answer[2].get('message')}")
        result = answer[3]
        return result.get("value") if isinstance(result, dict) else result

    # The small interface the flows use, the same for both browsers.
    def get(self, url):
        self.command("WebDriver:Navigate", {"url": url})

    def script(self, source, *args):
        return self.command("WebDriver:ExecuteScript", {"script": source, "args": list(args)})

    def click(self, xpath):
        found = self.command("WebDriver:FindElement", {"using": "xpath", "value": xpath})
        self.command("WebDriver:ElementClick", {"id": found[ELEMENT]})

    def chord(self, *keys):
        """Keys pressed together, in order, and released the other way round."""
        actions = [{"type": "keyDown", "value": k} for k in keys] + [{"type": "keyUp", "value": k} for k in reversed(keys)]
        self.command("WebDriver:PerformActions", {"actions": [{"type": "key", "id": "keyboard", "actions": actions}]})
        self.command("WebDriver:ReleaseActions")

    def click_asking(self, xpath):
        """A click whose command asks the browser for the clipboard."""
        self.click(xpath)

    def answer_read_prompt(self, paste):
        """Firefox's own confirmation of a page's clipboard read, under the pointer: Paste, or dismissed."""
        self.command("Marionette:SetContext", {"value": "chrome"})
        try:
            wait(lambda: self.script("return document.getElementById('clipboardReadPasteMenuPopup').state === 'open'"),
                 10, "Firefox's Paste confirmation")
            self.script("const popup = document.getElementById('clipboardReadPasteMenuPopup');"
                        "if (arguments[0]) popup.activateItem(document.getElementById('clipboardReadPasteMenuItem'));"
                        "else popup.hidePopup();", paste)
        finally:
            self.command("Marionette:SetContext", {"value": "content"})

    def quit(self):
        try:
            self.command("Marionette:Quit", {"flags": ["eForceQuit"]})
        except (OSError, RuntimeError):
            pass
        self.sock.close()
        try:
            self.process.wait(20)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)


class WebKit:
    """WebKitGTK's MiniBrowser through WebKitWebDriver, under selenium."""

    def __init__(self):
        from selenium import webdriver
        from selenium.webdriver.webkitgtk.options import Options
        options = Options()
        options.binary_location = next(p for p in ("/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser",
                                                   "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.0/MiniBrowser")
                                       if os.path.exists(p))
        options.add_argument("--automation")
        self.d = webdriver.WebKitGTK(executable_path=shutil.which("WebKitWebDriver"), options=options)
        self.d.set_script_timeout(30)

    def get(self, url):
        self.d.get(url)

    def script(self, source, *args):
        return self.d.execute_script(source, *args)

    def click(self, xpath):
        from selenium.webdriver.common.by import By
        self.d.find_element(By.XPATH, xpath).click()

    def click_asking(self, xpath):
        """A click whose command asks the browser for the clipboard: the driver answers the click only once
        the browser's question is answered, so it waits beside the test."""
        self.asking = threading.Thread(target=self.click, args=(xpath,), daemon=True)
        self.asking.start()

    def answer_read_prompt(self, paste):
        """MiniBrowser asks in an info bar across the top of its window, with No and Yes at its right end."""
        time.sleep(1)  # the bar is the browser's, out of the page's and the driver's sight
        shell = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "MiniBrowser",
                                "getwindowgeometry", "--shell"], capture_output=True, text=True, check=True).stdout
        geometry = dict(line.split("=") for line in shell.split() if "=" in line)
        x = int(geometry["X"]) + int(geometry["WIDTH"]) - (49 if paste else 141)
        subprocess.run(["xdotool", "mousemove", str(x), str(int(geometry["Y"]) + 69), "click", "1"], check=True)
        self.asking.join(10)

    def chord(self, *keys):
        from selenium.webdriver.common.action_chains import ActionChains
        chain = ActionChains(self.d)
        for k in keys:
            chain.key_down(k)
        for k in reversed(keys):
            chain.key_up(k)
        chain.perform()

    def quit(self):
        self.d.quit()


def box(b, timeout=10):
    """The open message box: (caption, text, buttons)."""
    found = wait(lambda: b.script(
        "const x = document.querySelector('dialog.qm-box[open]');"
        "return x && [x.querySelector('.qm-title').textContent, (x.querySelector('.qm-box-text') || {}).textContent,"
        " Array.from(x.querySelectorAll('.qm-box-buttons button')).map(y => y.textContent)];"), timeout, "a box")
    return tuple(found)


def no_box(b):
    wait(lambda: b.script("return !document.querySelector('dialog[open]')"), 10, "the box to close")


class Flows:
    """The main flows, as a player makes them; a subclass says which browser."""
    browser = None

    @classmethod
    def tearDownClass(cls):
        if cls.browser:
            cls.browser.quit()

    def open(self):
        b = self.browser
        b.get("file://" + PAGE)
        wait(lambda: b.script("return document.body.dataset.ready"), 30, "the dialog")
        return b

    def test_quick_by_ctrl_v_by_the_browsers_read_and_by_the_paste_box_an_error_box_and_about(self):
        b = self.open()
        # Quick by Ctrl+V on the page, no field focused: the preview, and OK puts the summary on the clipboard.
        set_clipboard(ORC)
        b.script("document.activeElement.blur()")
        b.chord(CONTROL, "v")
        self.assertEqual(box(b), ("QMK", quick(ORC)[1], ["OK", "Cancel"]))
        b.click("//dialog[@open]//div[@class='qm-box-buttons']/button[.='OK']")
        no_box(b)
        self.assertEqual(clipboard(), quick(ORC)[1])
        # Quick by its button: the browser asks whether the page may read the clipboard. Refused, the page
        # asks for a paste into its own box; allowed, the browser hands over the text.
        quick_button = "//section[contains(@class,'qm-main')]//button[normalize-space(.)='Quick']"
        set_clipboard(REPORT)
        b.click_asking(quick_button)
        b.answer_read_prompt(False)
        wait(lambda: b.script("return !!document.querySelector('dialog.qm-paste-box[open]')"), 10, "the paste box")
        b.chord(CONTROL, "v")
        self.assertEqual(box(b)[1], quick(REPORT)[1])
        b.chord(ENTER)
        no_box(b)
        self.assertEqual(clipboard(), quick(REPORT)[1])
        set_clipboard(ORC)
        b.click_asking(quick_button)
        b.answer_read_prompt(True)
        self.assertEqual(box(b)[1], quick(ORC)[1])
        b.chord(ENTER)
        no_box(b)
        self.assertEqual(clipboard(), quick(ORC)[1])
        # A text that is no report: its error box, and the clipboard left as it was.
        prose = "Dear all, the siege starts at dawn."
        set_clipboard(prose)
        b.script("document.activeElement.blur()")
        b.chord(CONTROL, "v")
        self.assertEqual(box(b), ("Veloria Util Error", quick(prose)[2], ["OK"]))
        b.chord(ENTER)
        no_box(b)
        self.assertEqual(clipboard(), prose)
        # About from the window menu, closed by Enter.
        b.click("//section[contains(@class,'qm-main')]//button[contains(@class,'qm-menu-button')]")
        b.click("//button[@role='menuitem'][.='About Quillmark...']")
        about = wait(lambda: b.script("const d = document.querySelector('dialog.qm-owned[open]');"
                                      "return d && d.textContent"), 10, "the About box")
        self.assertIn("Quillmark Version 1.11", about)
        b.chord(ENTER)
        wait(lambda: b.script("return !document.querySelector('dialog.qm-owned[open]')"), 10, "About to close")


class FirefoxTest(Flows, unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.browser = Marionette()


class WebKitTest(Flows, unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.browser = WebKit()


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    PAGE = os.path.abspath(sys.argv[1])
    page_test.QUICK = os.path.abspath(sys.argv[2])
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)
