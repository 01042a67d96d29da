#!/usr/bin/python3
"""The npm package in a real headless Chromium without a bundler: the tarball unpacked into a folder that
a plain HTTP server on 127.0.0.1 serves, and a page that imports it as an ES module, by its path and by
its bare name through an import map, as a page without a build step does. Every answer is compared with
quillmark-quick.

Usage: browser_test.py TARBALL QUILLMARK_QUICK [unittest arguments]
"""

import functools
import http.server
import json
import os
import shutil
import subprocess
import sys
import tarfile
import tempfile
import threading
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
TARBALL = QUICK = None

with open(os.path.join(ROOT, "examples/province-report.txt"), encoding="utf-8") as f:
    EXAMPLE = f.read()
ACCENTED = EXAMPLE.replace("Lord Aldric the Bold", "Lord Élan Café")

# The page: a module script that loads the package and leaves each answer, or the error, in the page.
PAGE = """<!DOCTYPE html>
<meta charset="utf-8">
<title>quillmark</title>
<script type="importmap">{"imports": {"quillmark": "./node_modules/quillmark/index.js"}}</script>
<script type="module">
import { summarize, summarizeAll, QuillmarkError } from '%s';
window.answer = (texts) => texts.map((text) => {
  try {
    return { plain: summarize(text, { plain: true }).summary, ...summarize(text) };
  } catch (error) {
    return { error: error instanceof QuillmarkError, code: error.code, message: error.message };
  }
});
window.all = (text) => summarizeAll(text).map((outcome) => outcome.error ? outcome.line : outcome.summary);
window.ready = true;
</script>
"""


def quick(text, *flags):
    run = subprocess.run([QUICK, *flags], input=text.encode("utf-8"), capture_output=True, check=False)
    return run.returncode, run.stdout.decode("utf-8"), run.stderr.decode("utf-8")


class Browser(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.site = tempfile.mkdtemp(prefix="quillmark-npm-site.")
        with tarfile.open(TARBALL) as tar:
            tar.extractall(cls.site)  # our own tarball, just built
        os.makedirs(os.path.join(cls.site, "node_modules"))
        os.rename(os.path.join(cls.site, "package"), os.path.join(cls.site, "node_modules/quillmark"))
        for name, specifier in (("by-path.html", "./node_modules/quillmark/index.js"),
                                ("by-name.html", "quillmark")):
            with open(os.path.join(cls.site, name), "w", encoding="utf-8") as page:
                page.write(PAGE % specifier)
        class Quiet(http.server.SimpleHTTPRequestHandler):
            def log_message(self, *args):
                pass

        handler = functools.partial(Quiet, directory=cls.site)
        cls.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()

        options = Options()
        for flag in ("--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync"):
            options.add_argument(flag)
        cls.profile = tempfile.mkdtemp(prefix="quillmark-chromium.")
        options.add_argument("--user-data-dir=" + cls.profile)
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            options.add_argument("--no-sandbox")  # Chromium refuses to run its sandbox as root
        options.binary_location = shutil.which("chromium") or shutil.which("chromium-browser")
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        cls.browser = webdriver.Chrome(service=Service(shutil.which("chromedriver")), options=options)

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.server.shutdown()
        cls.server.server_close()
        shutil.rmtree(cls.site, ignore_errors=True)
        shutil.rmtree(cls.profile, ignore_errors=True)

    def open(self, page):
        self.browser.get(f"http://127.0.0.1:{self.server.server_address[1]}/{page}")
        try:
            WebDriverWait(self.browser, 20).until(lambda b: b.execute_script("return window.ready === true"))
        except Exception:
            self.fail(f"{page} did not load the package: {self.browser.get_log('browser')}")

    def test_summaries_as_quillmark_quick_gives_them(self):
        texts = [EXAMPLE, ACCENTED, "Hello, world!\n", EXAMPLE.replace("Race\tHuman", "Race\tTroll")]
        for page in ("by-path.html", "by-name.html"):
            with self.subTest(page=page):
                self.open(page)
                answers = self.browser.execute_script("return window.answer(arguments[0])", texts)
                for text, got in zip(texts, answers):
                    status, out, err = quick(text)
                    if status != 0:
                        self.assertEqual(status, 1)
                        self.assertTrue(got["error"])
                        self.assertEqual(got["message"] + "\n", err)
                        continue
                    self.assertEqual(got["summary"], out)
                    self.assertEqual(got["plain"], quick(text, "--plain")[1])
                    expected = json.loads(quick(text, "--json")[1])
                    statistics = expected.pop("statistics")
                    self.assertEqual(got["fields"], expected)
                    self.assertEqual(got["statistics"], statistics)
                self.assertNotEqual(answers[1]["summary"], answers[1]["plain"])  # the code page 437 step

    def test_many_reports(self):
        self.open("by-name.html")
        text = "\n".join(["Greetings", EXAMPLE, "The Province of nowhere", ACCENTED])
        got = self.browser.execute_script("return window.all(arguments[0])", text)
        status, out, _ = quick(text, "--all")
        self.assertEqual(status, 1)
        self.assertEqual(len(got), 3)
        self.assertEqual(got[1], EXAMPLE.count("\n") + 3)  # the failing report's line
        self.assertEqual("".join(s + "\n" for s in got if isinstance(s, str)), out)


if __name__ == "__main__":
    TARBALL, QUICK = sys.argv[1], sys.argv[2]
    unittest.main(argv=[sys.argv[0], *sys.argv[3:]])
