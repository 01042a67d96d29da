#!/usr/bin/python3
"""The page build/web/quillmark.html in a real headless Chromium, opened from file://, driven the way a
player drives it: clicks, keys and the browser's own clipboard (read and write granted through the
driver where a test needs them). What lands on the clipboard is compared byte for byte with
quillmark-quick.

Usage: page_test.py PAGE QUILLMARK_QUICK [unittest arguments]
"""

import functools
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest

from selenium import webdriver
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
PAGE = QUICK = None
browser = None
profile = None


def read(path):
    with open(os.path.join(ROOT, path), encoding="utf-8") as f:
        return f.read()


REPORT = read("tests/data/human-report.txt")
ORC = read("tests/data/orc-unknown-thieves.txt")


def quick(text, *flags):
    """What quillmark-quick makes of the text: (status, stdout as text, stderr as text)."""
    run = subprocess.run([QUICK, *flags], input=text.encode("utf-8"), capture_output=True, check=False)
    return run.returncode, run.stdout.decode("utf-8"), run.stderr.decode("utf-8").strip()


def start_browser(width=1024, height=768):
    global profile
    options = Options()
    for flag in ("--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync"):
        options.add_argument(flag)
    profile = tempfile.mkdtemp(prefix="quillmark-chromium.")
    options.add_argument("--user-data-dir=" + profile)
    options.add_argument(f"--window-size={width},{height}")
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium refuses to run its sandbox as root
    options.binary_location = shutil.which("chromium") or shutil.which("chromium-browser")
    driver = webdriver.Chrome(service=Service(shutil.which("chromedriver")), options=options)
    driver.set_script_timeout(60)
    return driver


def setUpModule():
    global browser
    browser = start_browser()


def tearDownModule():
    if browser is not None:
        browser.quit()
    if profile:
        shutil.rmtree(profile, ignore_errors=True)


class Page:
    """The page as a player sees it, with the clipboard beside it."""

    def __init__(self, driver, plain=False):
        self.d = driver
        self.d.execute_cdp_cmd("Browser.resetPermissions", {})
        self.d.execute_cdp_cmd("Browser.grantPermissions",
                               {"permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        self.d.get("file://" + PAGE)
        self.d.execute_script("localStorage.setItem('quillmark.plain', arguments[0]);", "1" if plain else "0")
        self.d.get("file://" + PAGE)
        WebDriverWait(self.d, 20).until(lambda d: d.execute_script("return document.body.dataset.ready"))

    def deny_reading(self):
        """The player refuses the page the clipboard: only a paste gives it the text."""
        self.d.execute_cdp_cmd("Browser.setPermission", {"permission": {"name": "clipboard-read"}, "setting": "denied"})

    # The clipboard, through the browser's own.
    def set_clipboard(self, text):
        result = self.d.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "navigator.clipboard.writeText(arguments[0]).then(() => done('ok'), e => done(String(e)));", text)
        assert result == "ok", result

    def set_big_clipboard(self, head, filler, size):
        """A clipboard text of `size` characters made in the page: head, then filler repeated."""
        result = self.d.execute_async_script(
            "const [head, filler, size, done] = arguments;"
            "const text = (head + filler.repeat(Math.ceil(size / filler.length))).slice(0, size);"
            "navigator.clipboard.writeText(text).then(() => done('ok'), e => done(String(e)));",
            head, filler, size)
        assert result == "ok", result

    def clipboard(self):
        return self.d.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "navigator.clipboard.readText().then(done, e => done('unreadable: ' + e));")

    # The dialog.
    def button(self, caption):
        return self.d.find_element(By.XPATH, f"//section[contains(@class,'qm-main')]//button[normalize-space(.)='{caption}']")

    def field(self, name):
        """A field by its accessible name, as assistive technology finds it."""
        return self.d.find_element(By.CSS_SELECTOR, f".qm-main [aria-label='{name}']:not([type=checkbox])")

    def check(self, caption):
        return self.d.find_element(
            By.XPATH, f"//label[contains(@class,'qm-check')][normalize-space(.)='{caption}']/input")

    def statistic(self, name):
        """The figure a statistic's read-only field shows."""
        return self.field(name).get_attribute("textContent")

    def fields(self):
        return self.d.execute_script(
            "return Array.from(document.querySelectorAll('.qm-main .qm-edit')).map(e => e.value);")

    def keys(self, *keys):
        chain = ActionChains(self.d)
        for key in keys:
            if isinstance(key, tuple):
                modifier, letter = key
                chain.key_down(modifier).send_keys(letter).key_up(modifier)
            else:
                chain.send_keys(key)
        chain.perform()

    def box(self, timeout=5):
        """The open message box: (caption, text, buttons), waiting for it to show."""
        try:
            WebDriverWait(self.d, timeout).until(
                lambda d: d.execute_script("return !!document.querySelector('dialog.qm-box[open]')"))
        except TimeoutException:
            return None
        return tuple(self.d.execute_script(
            "const b = document.querySelector('dialog.qm-box[open]');"
            "return [b.querySelector('.qm-title').textContent, b.querySelector('.qm-box-text').textContent,"
            " Array.from(b.querySelectorAll('.qm-box-buttons button')).map(x => x.textContent)];"))

    def alert(self):
        """The open box as assistive technology gets it from the browser's accessibility tree: its role, name,
        description, and the role of the node that has the focus (inside the box, so that it is read at once)."""
        root = self.d.execute_cdp_cmd("DOM.getDocument", {"depth": 0})["root"]["nodeId"]
        found = self.d.execute_cdp_cmd("Accessibility.queryAXTree", {"nodeId": root, "role": "alertdialog"})
        shown = [n for n in found["nodes"] if not n.get("ignored")]
        if len(shown) != 1:
            return None
        node = shown[0]
        focused = self.d.execute_script(
            "const b = document.querySelector('dialog.qm-box[open]');"
            "return b && b.contains(document.activeElement) ? document.activeElement.tagName : null;")
        return (node["role"]["value"], node.get("name", {}).get("value"),
                node.get("description", {}).get("value"), focused)

    def no_box(self):
        time.sleep(0.1)
        return not self.d.execute_script("return !!document.querySelector('dialog.qm-box[open]')")

    def answer(self, button):
        self.d.find_element(By.XPATH, f"//dialog[@open]//div[@class='qm-box-buttons']/button[.='{button}']").click()
        WebDriverWait(self.d, 5).until(
            lambda d: not d.execute_script("return !!document.querySelector('dialog.qm-box[open]')"))

    def settle(self):
        """Waits until the program has taken every event of the page so far."""
        time.sleep(0.05)
        WebDriverWait(self.d, 10).until(lambda d: d.execute_script("return QM.idle()"))


class PageTest(unittest.TestCase):
    def page(self, **kwargs):
        return Page(browser, **kwargs)

    def test_paste_fills_the_fields_the_race_and_the_statistics(self):
        page = self.page()
        for text in (REPORT, ORC):
            with self.subTest(report=text.split("\n")[0]):
                page.set_clipboard(text)
                page.button("Paste").click()
                page.settle()
                expected = json.loads(quick(text, "--json")[1])
                self.assertEqual(
                    page.fields(),
                    [expected[k] for k in ("province", "land", "networth", "money", "peasants", "employed",
                                           "runes", "food", "leader", "date", "soldiers", "offUnits",
                                           "defUnits", "eliteUnits", "thieves", "wizards", "boats")])
                self.assertEqual(page.field("Race").text, expected["race"])
                self.assertTrue(page.check(expected["units"]["offence"] + " :").is_selected())
                self.assertEqual(page.field(expected["units"]["offence"]).get_attribute("value"), expected["offUnits"])
                self.assertEqual(page.check("Land :").get_attribute("aria-description"), "Puts Land in Copy")
                stats = expected["statistics"]
                self.assertEqual(page.statistic("Total Defence Points"), stats["defencePoints"])
                self.assertEqual(page.statistic("Defence To Acre Ratio"), stats["defencePerAcre"])
                self.assertEqual(page.statistic("Total Offense Points"), stats["offencePoints"])
                self.assertEqual(page.statistic("Networth To Acre Ratio"), stats["networthPerAcre"])
                self.assertEqual(page.statistic("Military Cost"), stats["militaryCost"])

    def test_each_edit_the_player_makes_updates_the_live_statistics(self):
        page = self.page()
        page.set_clipboard(REPORT)
        page.button("Paste").click()
        page.settle()
        land = page.field("Land")
        land.click()
        page.keys((Keys.CONTROL, "a"), "2", "0", "0", "0")
        page.settle()
        self.assertEqual(page.statistic("Defence To Acre Ratio"), "6.00")
        self.assertEqual(page.statistic("Thief To Acre Ratio"), "0.13")
        # A statistic's check box, which takes the focus, says the figure of the moment.
        self.assertEqual(page.check("Defence To Acre Ratio :").get_attribute("aria-description"),
                         "Puts Defence To Acre Ratio in Copy; now 6.00")
        page.keys(Keys.BACKSPACE)  # 200 acres: each change counts, not only the last
        page.settle()
        self.assertEqual(page.statistic("Defence To Acre Ratio"), "60.00")
        # Another race relabels the units and weighs them with its strengths.
        orc = json.loads(quick(ORC, "--json")[1])
        page.field("Race").click()
        browser.find_element(By.XPATH, "//li[@role='option'][.='Orc']").click()
        page.settle()
        self.assertTrue(page.check(orc["units"]["offence"] + " :").is_displayed())
        self.assertNotEqual(page.statistic("Total Defence Points"), "12,000")

    def test_a_race_is_chosen_by_its_first_letter(self):
        page = self.page()
        race = page.field("Race")
        browser.execute_script("arguments[0].focus()", race)
        # Each letter the next race that begins with it, round to the first; a letter no race begins with, none.
        for letter, chosen in (("o", "Orc"), ("h", "Halfling"), ("h", "Human"), ("h", "Halfling"), ("x", "Halfling")):
            page.keys(letter)
            page.settle()
            self.assertEqual(race.text, chosen, letter)
        self.assertTrue(page.check("Spearmen :").is_displayed())  # the dialog was told: Halfling's units
        # In the open list a letter goes to its race, and Enter chooses it.
        page.keys((Keys.ALT, Keys.ARROW_DOWN), "e", Keys.ENTER)
        page.settle()
        self.assertEqual(race.text, "Elf")

    def test_copy_and_cut_put_the_ticked_lines_on_the_clipboard(self):
        page = self.page()
        page.set_clipboard(REPORT)
        page.button("Paste").click()
        page.settle()
        keep = {"Velorian Date :", "Total Defence Points :"}
        for box in browser.find_elements(By.CSS_SELECTOR, ".qm-main .qm-check"):
            if box.text.strip() not in keep:
                box.find_element(By.TAG_NAME, "input").click()
        expected = "March 3, YR2\n\nTotal Defence Points : 12,000 Points\n"
        page.set_clipboard("before")
        page.button("Copy").click()
        self.assertEqual(page.box(), ("QMK", expected, ["OK", "Cancel"]))
        page.answer("Cancel")
        self.assertEqual(page.clipboard(), "before")
        page.button("Copy").click()
        page.box()
        page.answer("OK")
        self.assertEqual(page.clipboard(), expected)
        self.assertEqual(page.fields()[0], "Ashenvale (4:12)")
        # Cut: the same copy, and then the dialog cleared; its ticks stay.
        page.set_clipboard("before")
        page.keys((Keys.ALT, "u"))
        self.assertEqual(page.box()[1], expected)
        page.answer("OK")
        page.settle()
        self.assertEqual(page.clipboard(), expected)
        self.assertEqual(page.fields()[0], "Unknown")
        self.assertTrue(page.check("Velorian Date :").is_selected())
        self.assertFalse(page.check("Province :").is_selected())
        # With no box ticked, the alert, captioned with the page's name.
        for caption in keep:
            page.check(caption).click()
        page.button("Copy").click()
        self.assertEqual(page.box(), ("quillmark", "ALERT : Atleast one box should be checked!", ["OK"]))
        page.answer("OK")

    def test_clear_puts_every_field_back(self):
        page = self.page()
        page.set_clipboard(ORC)
        page.button("Paste").click()
        page.settle()
        page.button("Clear").click()
        page.settle()
        self.assertEqual(page.fields(), ["Unknown", "1", "1", "0", "0", "0%", "0", "0", "Unknown", "Unknown",
                                         "0", "0", "0", "0", "0", "0", "0"])
        self.assertEqual(page.field("Race").text, "Human")

    def test_quick_puts_what_quillmark_quick_prints_on_the_clipboard(self):
        page = self.page()
        fixtures = [REPORT, ORC, read("examples/province-report.txt"),
                    REPORT.replace("Lord Aldric the Bold", "Sire Café • Ünter"),
                    REPORT.replace("\n", "\r\n")]
        for i, text in enumerate(fixtures):
            with self.subTest(fixture=i):
                status, expected, _ = quick(text)
                self.assertEqual(status, 0)
                page.set_clipboard(text)
                page.button("Quick").click()
                self.assertEqual(page.box()[0], "QMK")
                page.answer("OK")
                self.assertEqual(page.clipboard().encode("utf-8"), expected.encode("utf-8"))

    def test_quick_from_ctrl_v_on_the_page_and_its_preview_cancelled(self):
        page = self.page()
        page.set_clipboard(ORC)
        page.deny_reading()  # the paste itself carries the text
        browser.execute_script("document.activeElement.blur()")
        page.keys((Keys.CONTROL, "v"))
        caption, text, buttons = page.box()
        self.assertEqual((caption, text, buttons), ("QMK", quick(ORC)[1], ["OK", "Cancel"]))
        page.answer("Cancel")
        self.assertEqual(page.fields()[0], "Unknown")  # Quick fills no field
        browser.execute_script("arguments[0].focus()", page.check("Land :"))  # a check box is no edit
        page.keys((Keys.CONTROL, "v"))
        page.box()
        page.keys(Keys.ENTER)
        self.assertTrue(page.no_box())
        browser.execute_cdp_cmd("Browser.grantPermissions", {"permissions": ["clipboardReadWrite"]})
        self.assertEqual(page.clipboard(), quick(ORC)[1])

    def test_a_denied_clipboard_asks_for_a_paste_and_cancel_there_is_no_text(self):
        page = self.page()
        page.set_clipboard(REPORT)
        page.deny_reading()
        page.button("Paste").click()
        WebDriverWait(browser, 5).until(lambda d: d.find_elements(By.CSS_SELECTOR, "dialog.qm-paste-box[open]"))
        page.keys((Keys.CONTROL, "v"))
        page.settle()
        self.assertEqual(page.fields()[0], "Ashenvale (4:12)")
        page.button("Quick").click()
        WebDriverWait(browser, 5).until(lambda d: d.find_elements(By.CSS_SELECTOR, "dialog.qm-paste-box[open]"))
        browser.find_element(By.XPATH, "//dialog[@open]//button[.='Cancel']").click()
        self.assertEqual(page.box(), ("ClipBoard Error", "No string found in clipboard", ["OK"]))
        page.answer("OK")

    def test_each_parse_error_has_its_box_and_leaves_the_clipboard(self):
        page = self.page()
        lines = REPORT.split("\n")
        cases = ["Hello, this is no report", "The Province of", REPORT.replace("Race\tHuman\n", ""),
                 REPORT.replace("Race\tHuman", "Race\tGnome"), REPORT.replace("Leader\t", "Ruler\t"),
                 "\n".join(lines[:4]), "the province of Ashenvale (4:12) as of March 3, YR2.\n"]
        seen = set()
        for text in cases:
            with self.subTest(text=text[:40]):
                status, _, message = quick(text)
                self.assertEqual(status, 1)
                seen.add(message)
                for command in ("Quick", "Paste"):
                    page.set_clipboard(text)
                    page.button(command).click()
                    self.assertEqual(page.box(), ("Veloria Util Error", message, ["OK"]))
                    page.answer("OK")
                    self.assertEqual(page.clipboard(), text)
        self.assertGreaterEqual(len(seen), 5)

    def test_each_box_is_an_alertdialog_that_says_its_whole_text_when_it_opens(self):
        page = self.page()
        summary = quick(REPORT)[1]
        # Each box through the command that opens it: (clipboard, command, caption, text).
        cases = [(REPORT, "Quick", "QMK", summary),
                 ("Hello, this is no report", "Paste", "Veloria Util Error", quick("Hello, this is no report")[2]),
                 ("", "Quick", "ClipBoard Error", "No string found in clipboard")]
        for clipboard, command, caption, text in cases:
            with self.subTest(box=caption):
                page.set_clipboard(clipboard)
                page.button(command).click()
                page.box()
                # The whole text, its line ends read as spaces.
                self.assertEqual(page.alert(), ("alertdialog", caption, " ".join(text.split()), "BUTTON"))
                page.answer("OK")
        # The paste box too: its name and what it asks for.
        page.deny_reading()
        page.button("Paste").click()
        WebDriverWait(browser, 5).until(lambda d: d.find_elements(By.CSS_SELECTOR, "dialog.qm-paste-box[open]"))
        role, name, description, focused = page.alert()
        self.assertEqual((role, name, focused), ("alertdialog", "Paste the report", "TEXTAREA"))
        self.assertIn("Ctrl+V", description)
        browser.find_element(By.XPATH, "//dialog[@open]//button[.='Cancel']").click()
        page.box()
        page.answer("OK")

    def test_the_focus_ring_shows_while_the_keys_move_the_focus_and_not_after_a_click(self):
        page = self.page()
        ring = ("const e = document.activeElement, s = getComputedStyle(e);"
                "return [e.textContent || e.getAttribute('aria-label'), s.outlineStyle, s.outlineWidth];")
        page.set_clipboard(REPORT)
        # By the keys: a field, then the preview's OK and Cancel, each with a solid 2-pixel ring.
        steps = [([Keys.TAB], "Province"), ([(Keys.ALT, "q")], "OK"), ([Keys.TAB], "Cancel")]
        for keys, control in steps:
            page.keys(*keys)
            WebDriverWait(browser, 5).until(lambda d: d.execute_script(ring)[0] == control)
            self.assertEqual(browser.execute_script(ring), [control, "solid", "2px"])
        # After a click, no ring: on the button clicked, nor on the OK of the box that the click opens.
        page.answer("Cancel")
        page.button("Quick").click()
        page.box()
        self.assertEqual(browser.execute_script(ring)[:2], ["OK", "none"])
        page.answer("Cancel")
        self.assertEqual(browser.execute_script(ring)[:2], ["Quick", "none"])

    def test_the_keys_keep_to_the_dialog_and_its_boxes_as_on_the_desktop(self):
        page = self.page()
        ring = ("const e = document.activeElement;"
                "return [e.textContent || e.getAttribute('aria-label'), getComputedStyle(e).outlineStyle];")
        # Quick's ring shows from the start on a desktop.
        self.assertEqual(browser.execute_script(ring), ["Quick", "solid"])
        # A mnemonic from the page's own check box beside the dialog: Alt+Q is Quick.
        page.set_clipboard(REPORT)
        browser.execute_script("document.getElementById('qm-plain').focus()")
        page.keys((Keys.ALT, "q"))
        self.assertEqual(page.box()[2], ["OK", "Cancel"])
        # Tab and Shift+Tab go round the box's buttons, never out of it.
        for keys, control in [([Keys.TAB], "Cancel"), ([Keys.TAB], "OK"), ([(Keys.SHIFT, Keys.TAB)], "Cancel"),
                              ([(Keys.SHIFT, Keys.TAB)], "OK")]:
            page.keys(*keys)
            self.assertEqual(browser.execute_script(ring)[0], control)
        page.keys(Keys.ESCAPE)
        self.assertTrue(page.no_box())
        # The window menu's keys pass over the greyed Restore.
        browser.find_element(By.CSS_SELECTOR, ".qm-main .qm-menu-button").click()
        WebDriverWait(browser, 5).until(lambda d: d.find_elements(By.CSS_SELECTOR, ".qm-menu-item"))
        for key, item in [(None, "Move"), (Keys.ARROW_UP, "About Quillmark..."), (Keys.ARROW_DOWN, "Move"),
                          (Keys.END, "About Quillmark..."), (Keys.HOME, "Move")]:
            if key:
                page.keys(key)
            self.assertEqual(browser.execute_script("return document.activeElement.textContent"), item)
        page.keys(Keys.ESCAPE)

    def test_about_from_the_window_menu(self):
        page = self.page()
        browser.find_element(By.CSS_SELECTOR, ".qm-main .qm-menu-button").click()
        items = browser.execute_script(
            "return Array.from(document.querySelectorAll('.qm-menu-item')).map("
            "  e => [e.textContent, !e.classList.contains('qm-greyed')]);")
        self.assertEqual(items, [["Restore", False], ["Move", True], ["Minimize", True], ["Close", True],
                                 ["About Quillmark...", True]])
        browser.find_element(By.XPATH, "//button[@role='menuitem'][.='About Quillmark...']").click()
        about = WebDriverWait(browser, 5).until(lambda d: d.find_element(By.CSS_SELECTOR, "dialog.qm-owned[open]"))
        self.assertIn("Quillmark Version 1.11", about.text)
        # Centred on the dialog that owns it.
        centres = browser.execute_script(
            "return [arguments[0], document.querySelector('.qm-main')].map(e => {"
            "  const r = e.getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; });", about)
        self.assertAlmostEqual(centres[0][0], centres[1][0], delta=2)
        self.assertAlmostEqual(centres[0][1], centres[1][1], delta=2)
        self.assertEqual(about.find_element(By.CSS_SELECTOR, ".qm-title").text, "About Quillmark")
        # Modal: the main dialog takes no click while the About box is open.
        self.assertTrue(browser.execute_script(
            "const r = arguments[0].getBoundingClientRect();"
            "return !arguments[0].contains(document.elementFromPoint(r.x + 2, r.y + 2));", page.button("Clear")))
        page.keys(Keys.ENTER)
        WebDriverWait(browser, 5).until(lambda d: not d.find_elements(By.CSS_SELECTOR, "dialog.qm-owned[open]"))
        self.assertEqual(browser.title, "Veloria Util - v 1.11")
        self.assertTrue(browser.execute_script(
            "return document.querySelector('link[rel=icon]').href.startsWith('data:image/png')"))

    def test_a_minimised_dialog_shows_the_program_icon_centred(self):
        self.page()
        browser.find_element(By.CSS_SELECTOR, ".qm-main .qm-menu-button").click()
        browser.find_element(By.XPATH, "//button[@role='menuitem'][.='Minimize']").click()
        canvas = WebDriverWait(browser, 5).until(lambda d: d.find_element(By.CSS_SELECTOR, ".qm-iconic-canvas"))
        self.assertFalse(browser.find_element(By.CSS_SELECTOR, ".qm-main .qm-client").is_displayed())
        # The icon's opaque pixels lie in the 32 x 32 square at the centre of the 48 x 48 client area.
        opaque = browser.execute_script(
            "const c = arguments[0].getContext('2d').getImageData(0, 0, 48, 48).data; const rows = [];"
            "for (let y = 0; y < 48; ++y) for (let x = 0; x < 48; ++x) if (c[(y * 48 + x) * 4 + 3]) rows.push([x, y]);"
            "return rows;", canvas)
        self.assertGreater(len(opaque), 100)
        self.assertTrue(all(8 <= x < 40 and 8 <= y < 40 for x, y in opaque))
        canvas.click()
        WebDriverWait(browser, 5).until(lambda d: d.find_element(By.CSS_SELECTOR, ".qm-main .qm-client").is_displayed())

    def test_plain_characters_is_the_plain_text_and_is_remembered(self):
        page = self.page()
        text = REPORT.replace("Lord Aldric the Bold", "Sire Café")
        plain = browser.find_element(By.ID, "qm-plain")
        self.assertFalse(plain.is_selected())
        plain.click()
        browser.get("file://" + PAGE)
        WebDriverWait(browser, 20).until(lambda d: d.execute_script("return document.body.dataset.ready"))
        self.assertTrue(browser.find_element(By.ID, "qm-plain").is_selected())
        page.set_clipboard(text)
        page.button("Quick").click()
        page.box()
        page.answer("OK")
        self.assertEqual(page.clipboard(), quick(text, "--plain")[1])
        self.assertNotEqual(quick(text, "--plain")[1], quick(text)[1])

    def test_a_huge_report_shows_its_preview_at_once_and_junk_gives_an_error(self):
        page = self.page()
        # A leader's name of 20 MiB: the preview shows its first 1,000 characters and copies it whole.
        head = REPORT.split("Leader\t")[0] + "Leader\t"
        tail = REPORT.split("Lord Aldric the Bold")[1]
        browser.execute_async_script(
            "const [head, tail, done] = arguments;"
            "navigator.clipboard.writeText(head + 'x'.repeat(20 << 20) + tail).then(() => done());", head, tail)
        page.button("Quick").click()
        caption, text, _ = page.box(timeout=30)
        self.assertEqual(caption, "QMK")
        self.assertIn("Leader : " + "x" * 991 + "…\n", text)
        self.assertLess(len(text), 5000)
        page.answer("OK")
        copied = browser.execute_async_script(
            "const done = arguments[0]; navigator.clipboard.readText().then(t => done(t.length));")
        self.assertGreater(copied, 20 << 20)
        # 100 MiB of junk: an error box, and the page still answers.
        page.set_big_clipboard("", "junk \u00e9\n", 100 << 20)
        page.button("Quick").click()
        self.assertEqual(page.box(timeout=60), ("Veloria Util Error", "ERROR : Not a valid string!", ["OK"]))
        page.answer("OK")
        page.set_clipboard(REPORT)
        page.button("Paste").click()
        page.settle()
        self.assertEqual(page.fields()[0], "Ashenvale (4:12)")


class WherePagesAreOpenedTest(unittest.TestCase):
    def test_a_static_host_serves_the_one_file(self):
        folder = tempfile.mkdtemp(prefix="quillmark-host.")
        shutil.copy(PAGE, folder)
        requested = []

        class Host(http.server.SimpleHTTPRequestHandler):
            def log_request(self, code="-", size="-"):
                requested.append(self.path)

            def log_message(self, *args):
                pass

        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Host, directory=folder))
        thread = threading.Thread(target=server.serve_forever, daemon=True)
        thread.start()
        try:
            url = f"http://127.0.0.1:{server.server_address[1]}/{os.path.basename(PAGE)}"
            browser.execute_cdp_cmd("Browser.grantPermissions", {"permissions": ["clipboardReadWrite"]})
            browser.get(url)
            WebDriverWait(browser, 20).until(lambda d: d.execute_script("return document.body.dataset.ready"))
            page = Page.__new__(Page)
            page.d = browser
            page.set_clipboard(REPORT)
            page.button("Quick").click()
            self.assertEqual(page.box()[1], quick(REPORT)[1])
            page.answer("OK")
            self.assertEqual(page.clipboard(), quick(REPORT)[1])
            # The one file and nothing else, not even an icon.
            self.assertEqual(requested, ["/" + os.path.basename(PAGE)])
        finally:
            server.shutdown()
            server.server_close()
            shutil.rmtree(folder, ignore_errors=True)

    def test_a_desktop_shows_the_dialog_at_its_designed_size(self):
        Page(browser)
        width, height, narrow = browser.execute_script(
            "const c = document.querySelector('.qm-main .qm-client').getBoundingClientRect();"
            "return [c.width, c.height, document.body.classList.contains('qm-narrow')];")
        units = browser.execute_script("return QM.baseUnits()")
        self.assertFalse(narrow)
        self.assertEqual((round(width), round(height)),
                         ((349 * units[0] + 2) // 4, (237 * units[1] + 4) // 8))


class NarrowScreenTest(unittest.TestCase):
    def test_at_360_pixels_nothing_scrolls_sideways_and_every_control_can_be_touched(self):
        browser.set_window_size(360, 740)
        try:
            Page(browser)
            # The page opens at its top, the dialog's title in view, though Quick at the bottom has the focus.
            self.assertEqual(browser.execute_script("return window.scrollY"), 0)
            self.assertEqual(browser.execute_script("return document.activeElement.textContent"), "Quick")
            width = browser.execute_script("return document.documentElement.clientWidth")
            self.assertLessEqual(width, 360)
            self.assertLessEqual(browser.execute_script("return document.documentElement.scrollWidth"), width)
            controls = browser.execute_script(
                "return Array.from(document.querySelectorAll('.qm-main .qm-client > :not([hidden])')).map(e => {"
                "  const r = e.getBoundingClientRect();"
                "  return [e.textContent || e.value || e.getAttribute('aria-label') || '', r.left, r.right, r.height,"
                "          e.matches('button, input, label, .qm-combo')];});")
            self.assertGreater(len(controls), 50)
            for text, left, right, height, touched in controls:
                self.assertGreaterEqual(left, 0, text)
                self.assertLessEqual(right, width, text)
                if touched:
                    self.assertGreaterEqual(height, 24, text)
            # Still usable there: a Paste fills the fields.
            page = Page(browser)
            page.set_clipboard(REPORT)
            page.button("Paste").click()
            page.settle()
            self.assertEqual(page.fields()[0], "Ashenvale (4:12)")
        finally:
            browser.set_window_size(1024, 768)


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    PAGE = os.path.abspath(sys.argv[1])
    QUICK = os.path.abspath(sys.argv[2])
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)
