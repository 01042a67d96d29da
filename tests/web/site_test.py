#!/usr/bin/python3
"""The hosted site (build/web/site) and the page's start, in a real headless Chromium: the site served by
`python3 -m http.server` on 127.0.0.1 is installable (Chromium's own check), opens with the server
stopped after one visit, and takes a new version when one is deployed; a report shared to it
(index.html?text=...) is Quick's paste, once; and a tap or key on the dialog's first frame, before the
program is ready, is handled once it is.

Usage: site_test.py WEB_BUILD_FOLDER QUILLMARK_QUICK [unittest arguments]
"""

import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.parse

from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page_test  # noqa: E402
from page_test import REPORT, Page, quick  # noqa: E402

WEB = None
browser = None


def setUpModule():
    global browser
    page_test.setUpModule()
    browser = page_test.browser


tearDownModule = page_test.tearDownModule


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Server:
    """python3 -m http.server over a folder, on a port that stays the site's origin across restarts."""

    def __init__(self, folder):
        self.folder, self.port, self.process = folder, free_port(), None
        self.log = tempfile.TemporaryFile()

    def start(self):
        self.process = subprocess.Popen(
            [sys.executable, "-m", "http.server", "--bind", "127.0.0.1", "--directory", self.folder, str(self.port)],
            stdout=subprocess.DEVNULL, stderr=self.log)
        for _ in range(100):
            try:
                socket.create_connection(("127.0.0.1", self.port), timeout=1).close()
                return
            except OSError:
                time.sleep(0.05)
        raise RuntimeError("http.server did not start")

    def stop(self):
        if self.process:
            self.process.terminate()
            self.process.wait()
            self.process = None

    def requests(self):
        self.log.seek(0)
        return self.log.read().decode("utf-8", "replace")

    def url(self, path=""):
        return f"http://127.0.0.1:{self.port}/{path}"


def ready(driver):
    WebDriverWait(driver, 20).until(lambda d: d.execute_script("return document.body.dataset.ready"))


def page_of(driver):
    page = Page.__new__(Page)
    page.d = driver
    return page


class SiteTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="quillmark-site.")
        shutil.copytree(os.path.join(WEB, "site"), os.path.join(self.folder, "site"))
        shutil.copy(os.path.join(WEB, "quillmark.html"), self.folder)
        self.server = Server(self.folder)
        self.server.start()
        browser.execute_cdp_cmd("Browser.grantPermissions", {"origin": self.server.url()[:-1],
                                "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})

    def tearDown(self):
        self.server.stop()
        self.server.log.close()
        browser.execute_cdp_cmd("Storage.clearDataForOrigin", {"origin": self.server.url()[:-1], "storageTypes": "all"})
        shutil.rmtree(self.folder, ignore_errors=True)

    def visit(self, path):
        browser.get(self.server.url(path))
        ready(browser)

    def worker_controls(self):
        WebDriverWait(browser, 20).until(lambda d: d.execute_script("return !!navigator.serviceWorker.controller"))

    def test_installable_offline_and_a_new_version_replaces_the_old(self):
        self.visit("quillmark.html")
        self.visit("site/")
        self.assertEqual(browser.execute_cdp_cmd("Page.getInstallabilityErrors", {}), {"installabilityErrors": []})
        manifest = browser.execute_cdp_cmd("Page.getAppManifest", {})
        self.assertEqual(manifest["errors"], [])
        # The one file and the site ask the server for nothing but their own files (no /favicon.ico).
        asked = [line.split('"')[1].split()[1] for line in self.server.requests().splitlines() if '"GET ' in line]
        self.assertNotIn("/favicon.ico", asked)
        self.assertTrue(set(asked) <= {"/quillmark.html", "/site/", "/site/index.html", "/site/manifest.webmanifest",
                                       "/site/service-worker.js", "/site/icon-192.png", "/site/icon-512.png",
                                       "/site/icon-maskable-512.png"}, asked)
        self.worker_controls()
        # No network: the page opens and works from what the worker kept.
        self.server.stop()
        self.visit("site/")
        page = page_of(browser)
        page.set_clipboard(REPORT)
        page.button("Quick").click()
        self.assertEqual(page.box()[1], quick(REPORT)[1])
        page.answer("OK")
        old = browser.execute_async_script("caches.keys().then(arguments[0])")
        self.assertEqual(len(old), 1)
        # A new version deployed: the next visit installs its worker, which drops the old cache, and the
        # visit after that shows the new page.
        site = os.path.join(self.folder, "site")
        with open(os.path.join(WEB, "quillmark.html"), encoding="utf-8") as f:
            deployed = f.read().replace("</head>", '<meta name="qm-deployed" content="2">\n</head>', 1)
        with open(os.path.join(self.folder, "next.html"), "w", encoding="utf-8") as f:
            f.write(deployed)
        frame = os.path.join(os.path.dirname(WEB), "web-page", "platform", "web", "quillmark-parts",
                             "quillmark.frame.json")
        subprocess.run([sys.executable, os.path.join(page_test.ROOT, "platform", "web", "site.py"),
                        os.path.join(self.folder, "next.html"), frame, "99.0", site], check=True)
        self.server.start()
        self.visit("site/")
        WebDriverWait(browser, 20).until(lambda d: d.execute_async_script(
            "caches.keys().then(k => arguments[0](k.length === 1 && k[0].startsWith('quillmark-99.0-')))"))
        self.visit("site/")
        self.assertTrue(browser.execute_script("return !!document.querySelector('meta[name=qm-deployed]')"))

    def test_a_shared_report_is_quick_once(self):
        status, summary, _ = quick(REPORT)
        self.assertEqual(status, 0)
        for path in ("site/index.html", "site/"):
            with self.subTest(path=path):
                browser.get(self.server.url(path + "?" + urllib.parse.urlencode({"title": "Report", "text": REPORT})))
                page = page_of(browser)
                self.assertEqual(page.box(timeout=20), ("QMK", summary, ["OK", "Cancel"]))
                self.assertNotIn("?", browser.current_url)
                page.set_clipboard("before")
                page.answer("OK")
                self.assertEqual(page.clipboard(), summary)
                browser.refresh()
                ready(browser)
                page.settle()
                self.assertTrue(page.no_box())
        # Prose is no report: its error box, and the clipboard as it was.
        prose = "Dear all, the siege of Ashenvale starts at dawn."
        status, _, message = quick(prose)
        self.assertEqual(status, 1)
        page.set_clipboard("before")
        browser.get(self.server.url("site/index.html?text=" + urllib.parse.quote(prose)))
        self.assertEqual(page.box(timeout=20), ("Veloria Util Error", message, ["OK"]))
        page.answer("OK")
        self.assertEqual(page.clipboard(), "before")


LAYOUT = """return Array.from(document.querySelectorAll(
    '.qm-main .qm-titlebar, .qm-main .qm-titlebar > *, .qm-main .qm-client > *')).map(e => {
  const r = e.getBoundingClientRect();
  return [e.className, e.textContent || e.value || '', e.hidden, r.x, r.y, r.width, r.height]; });"""


class StartTest(unittest.TestCase):
    """A start made slow: the WebAssembly held back for a second, while the first frame is on the screen."""

    def setUp(self):
        self.script = browser.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": """
            const compile = WebAssembly.compileStreaming;
            WebAssembly.compileStreaming = (...args) =>
                new Promise(resolve => setTimeout(resolve, 1000)).then(() => compile(...args));"""})
        self.page = Page(browser)  # ready once, with the clipboard granted

    def tearDown(self):
        browser.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", {"identifier": self.script["identifier"]})
        browser.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        browser.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})

    def first_frame(self):
        browser.get("file://" + page_test.PAGE)
        WebDriverWait(browser, 5).until(lambda d: d.find_elements(By.CSS_SELECTOR, ".qm-main.qm-shown"))
        self.assertFalse(browser.execute_script("return document.body.dataset.ready"))

    def tap(self, caption):
        x, y = browser.execute_script(
            "const r = arguments[0].getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2];",
            self.page.button(caption))
        actions = ActionBuilder(browser, mouse=PointerInput(interaction.POINTER_TOUCH, "finger"))
        actions.pointer_action.move_to_location(int(x), int(y)).pointer_down().pointer_up()
        actions.perform()

    def test_the_first_frame_is_the_dialog_and_what_the_player_does_on_it_is_handled_once_ready(self):
        for phone in (False, True):
            with self.subTest(phone=phone):
                if phone:
                    browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                            {"width": 360, "height": 740, "deviceScaleFactor": 2, "mobile": True})
                    browser.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True})
                # The first frame stands where the program's dialog will, with the same texts.
                self.first_frame()
                before = browser.execute_script(LAYOUT)
                ready(browser)
                self.assertEqual(browser.execute_script(LAYOUT), before)
                # A tap on Paste and Quick's key (a tap on a phone) before the program is ready: both handled,
                # in order, once it is.
                self.page.set_clipboard(REPORT)
                self.first_frame()
                if phone:
                    self.tap("Paste")
                    self.tap("Quick")
                else:
                    self.page.button("Paste").click()
                    self.page.keys((Keys.ALT, "q"))
                self.assertFalse(browser.execute_script("return document.body.dataset.ready"))
                ready(browser)
                self.assertEqual(self.page.box(timeout=10), ("QMK", quick(REPORT)[1], ["OK", "Cancel"]))
                self.assertEqual(self.page.fields()[0], "Ashenvale (4:12)")
                self.assertEqual(len(browser.find_elements(By.CSS_SELECTOR, ".qm-main")), 1)
                self.page.answer("Cancel")


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    WEB = os.path.abspath(sys.argv[1])
    page_test.PAGE = os.path.join(WEB, "quillmark.html")
    page_test.QUICK = os.path.abspath(sys.argv[2])
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)
