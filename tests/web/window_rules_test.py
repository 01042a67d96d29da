#!/usr/bin/python3
"""The window-system rules of framework/platform.h on the web platform, each under its rule's name: the
rule probe (rules_probe.html, a recording sink over the main dialog's template) in a real headless
Chromium from file://, driven by clicks and keys. The probe writes every message it gets to window.qmLog.

Usage: window_rules_test.py RULES_PROBE_PAGE [unittest arguments]
"""

import os
import sys
import time
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page_test  # noqa: E402  (the browser's start is shared)

PROBE = None
browser = None

EN_CHANGE, CBN_SELCHANGE, BN_CLICKED = 768, 1, 0
IDOK, IDCANCEL = 1, 2
QUICK, CUT, COPY, PASTE, CLEAR = 1030, 1010, 1007, 1000, 1011
PROVINCE, RACE, LAND, SOLDIERS, CHECK_LAND = 1009, 1013, 1014, 1018, 1055
SC_CLOSE = 0xF060


def setUpModule():
    global browser
    page_test.setUpModule()
    browser = page_test.browser


tearDownModule = page_test.tearDownModule


def command(control, code):
    return f"command {control} {code}"


class WindowRulesTest(unittest.TestCase):
    def setUp(self):
        browser.execute_cdp_cmd("Browser.resetPermissions", {})
        browser.execute_cdp_cmd("Browser.grantPermissions",
                                {"permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        browser.get("file://" + PROBE)
        WebDriverWait(browser, 20).until(lambda d: d.execute_script("return document.body.dataset.ready"))
        self.settle()

    # What the probe got since the last call.
    def log(self):
        self.settle()
        return browser.execute_script("const l = window.qmLog || []; window.qmLog = []; return l;")

    def settle(self):
        time.sleep(0.05)
        WebDriverWait(browser, 10).until(lambda d: d.execute_script("return QM.idle()"))

    def between(self, log, start):
        return log[log.index(start) + 1:log.index(start + " done")]

    def control(self, element_id_text):
        return browser.find_element(By.XPATH, element_id_text)

    def button(self, caption):
        return browser.find_element(By.XPATH, f"//section//button[normalize-space(.)='{caption}']")

    def edit(self, name):
        return browser.find_element(By.CSS_SELECTOR, f".qm-main [aria-label='{name}']:not([type=checkbox])")

    def keys(self, *keys):
        chain = ActionChains(browser)
        for key in keys:
            if isinstance(key, tuple):
                chain.key_down(key[0]).send_keys(key[1]).key_up(key[0])
            else:
                chain.send_keys(key)
        chain.perform()

    def menu(self, selector=".qm-main .qm-menu-button"):
        browser.find_element(By.CSS_SELECTOR, selector).click()
        return browser.execute_script(
            "return Array.from(document.querySelectorAll('.qm-menu-item')).map("
            "  e => [e.textContent, !e.classList.contains('qm-greyed')]);")

    def choose(self, item):
        browser.find_element(By.XPATH, f"//button[@role='menuitem'][.='{item}']").click()

    def test_SetWindowTextNotifiesAnEditInsideTheCall(self):
        self.log()
        self.button("Clear").click()
        log = self.log()
        self.assertEqual(self.between(log, "settext edit"), [command(LAND, EN_CHANGE)])
        self.assertEqual(self.edit("Land").get_attribute("value"), "5")
        # A static text, a check box, a button and the list's selection from code send nothing.
        self.assertEqual(self.between(log, "settext others"), [])

    def test_EveryUserEditNotifies(self):
        province = self.edit("Province")
        province.click()
        self.log()
        self.keys("a", "b", "c", Keys.BACKSPACE, (Keys.CONTROL, "a"), Keys.DELETE)
        self.assertEqual(self.log(), [command(PROVINCE, EN_CHANGE)] * 5)

    def test_ListSelectionFromCodeIsSilentAndTheUsersChoiceNotifies(self):
        race = self.edit("Race")
        for _ in range(2):  # the second choice is of the item already chosen
            race.click()
            browser.find_element(By.XPATH, "//li[@role='option'][.='Elf']").click()
        self.assertEqual([e for e in self.log() if e.startswith("command")], [command(RACE, CBN_SELCHANGE)] * 2)
        self.assertEqual(race.text, "Elf")
        race.send_keys(Keys.ARROW_DOWN)  # the keyboard's choice of the next item
        self.assertEqual(self.log(), [command(RACE, CBN_SELCHANGE)])
        self.assertEqual(race.text, "Faery")
        # In the open list Enter chooses and Escape closes it: neither reaches the dialog as IDOK or IDCANCEL.
        self.keys((Keys.ALT, Keys.ARROW_DOWN), Keys.ARROW_DOWN, Keys.ENTER)
        self.assertEqual(self.log(), [command(RACE, CBN_SELCHANGE)])
        self.assertEqual(race.text, "Halfling")
        self.keys((Keys.ALT, Keys.ARROW_DOWN), Keys.ESCAPE)
        self.assertEqual(self.log(), [])
        self.button("Clear").click()  # CB_SETCURSEL(3) from code: no notification of the list
        self.assertNotIn(command(RACE, CBN_SELCHANGE), self.log())
        self.assertEqual(race.text, "Faery")

    def test_ClicksNotifyAndAutoCheckBoxesToggle(self):
        box = browser.find_element(By.XPATH, "//label[normalize-space(.)='Land :']/input")
        was = box.is_selected()
        self.log()
        box.click()
        self.assertEqual(self.log(), [command(CHECK_LAND, BN_CLICKED)])
        self.assertNotEqual(box.is_selected(), was)
        self.button("Quick").click()
        self.assertEqual(self.log(), [command(QUICK, BN_CLICKED)])

    def test_EnterClicksTheFocusedPushButtonAndIsOkElsewhere(self):
        self.log()
        self.keys(Keys.ENTER)  # Quick has the focus at the start
        self.assertEqual(self.log(), [command(QUICK, BN_CLICKED)])
        self.edit("Province").click()
        self.keys(Keys.ENTER)
        self.assertEqual(self.log(), [command(IDOK, BN_CLICKED)])
        browser.find_element(By.XPATH, "//label[normalize-space(.)='Land :']/input").click()
        self.log()
        self.keys(Keys.ENTER)
        self.assertEqual(self.log(), [command(IDOK, BN_CLICKED)])

    def test_EscapeCloseBoxAndSystemMenuCloseCancel(self):
        self.log()
        self.keys(Keys.ESCAPE)
        self.assertEqual(self.log(), [command(IDCANCEL, BN_CLICKED)])
        browser.find_element(By.CSS_SELECTOR, ".qm-main .qm-close").click()
        self.assertEqual(self.log(), [f"syscommand {SC_CLOSE}", command(IDCANCEL, BN_CLICKED)])
        self.menu()
        self.choose("Close")
        self.assertEqual(self.log(), [f"syscommand {SC_CLOSE}", command(IDCANCEL, BN_CLICKED)])

    def box(self):
        WebDriverWait(browser, 5).until(lambda d: d.find_elements(By.CSS_SELECTOR, "dialog.qm-box[open]"))
        return browser.execute_script(
            "const b = document.querySelector('dialog.qm-box[open]');"
            "return [b.querySelector('.qm-title').textContent, b.querySelector('.qm-box-text').textContent];")

    def answer(self, button):
        browser.find_element(By.XPATH, f"//dialog[@open]//div[@class='qm-box-buttons']/button[.='{button}']").click()

    def test_MessageBoxIsModalAndReturnsTheButtonPressed(self):
        self.log()
        self.button("Copy").click()
        caption, _ = self.box()
        self.assertEqual(caption, "rules_probe")  # no caption: the page's file name without its extension
        # Modal: a click on the dialog reaches nothing of it while the box is open.
        self.assertTrue(browser.execute_script(
            "const r = arguments[0].getBoundingClientRect();"
            "return !arguments[0].contains(document.elementFromPoint(r.x + 2, r.y + 2));", self.button("Clear")))
        self.answer("Cancel")
        log = self.log()
        self.assertEqual(log[-1].split()[:2], ["box", str(IDCANCEL)])
        self.assertNotIn(command(CLEAR, BN_CLICKED), log)
        self.button("Copy").click()
        self.box()
        self.keys(Keys.ENTER)
        self.assertEqual(self.log()[-1].split()[:2], ["box", str(IDOK)])

    def test_MessageBoxShowsAnyTextAtOnce(self):
        self.button("Copy").click()
        _, text = self.box()
        lines = text.split("\n")
        self.assertEqual(lines[0], "a" * 1000 + "…")
        self.assertEqual(lines[1:60], [f"line {i}" for i in range(1, 60)])
        self.assertEqual(len(lines), 61)
        self.assertIn("41 more lines not shown", lines[60])  # 101 lines, 60 shown
        self.answer("OK")
        length = 5000 + sum(len("\nline %d" % i) for i in range(1, 101))
        self.assertEqual(self.log()[-1], f"box {IDOK} {length}")

    def test_PasteInsertsTheClipboardTextOrNothing(self):
        for clipboard, pasted in (("one\ntwo", "one\r\ntwo"), ("", "")):
            with self.subTest(clipboard=clipboard):
                browser.execute_async_script(
                    "navigator.clipboard.writeText(arguments[0]).then(arguments[1]);", clipboard)
                self.log()
                self.button("Paste").click()
                self.assertIn(f"pasted [{pasted}]", self.log())

    def test_CopyPutsTheSelectionOnTheClipboard(self):
        browser.execute_async_script("navigator.clipboard.writeText('before').then(arguments[0]);")
        self.button("Paste").click()
        self.settle()
        self.assertEqual(browser.execute_async_script(
            "navigator.clipboard.readText().then(arguments[0]);"), "copied")

    def test_NotificationsSentInsideAHandlerRunNestedInIt(self):
        self.log()
        self.button("Cut").click()
        self.assertEqual(self.log(), [command(CUT, BN_CLICKED), "outer", command(SOLDIERS, EN_CHANGE), "outer done"])

    def test_PlainLetterOnAButtonOrCheckBoxIsItsMnemonic(self):
        self.log()
        self.keys("l")  # on Quick: C&lear's letter, in either case
        self.assertEqual(self.log()[0], command(CLEAR, BN_CLICKED))
        self.assertEqual(browser.switch_to.active_element.text, "Clear")
        self.keys("U")
        self.assertEqual(self.log()[0], command(CUT, BN_CLICKED))
        self.keys("z")  # a letter no caption marks
        self.assertEqual(self.log(), [])
        self.edit("Province").click()
        self.log()
        self.keys("l")  # typed, in an edit
        self.assertEqual(self.log(), [command(PROVINCE, EN_CHANGE)])
        self.keys((Keys.ALT, "l"))  # Alt and the letter: anywhere
        self.assertEqual(self.log()[0], command(CLEAR, BN_CLICKED))

    def test_WindowMenuOffersWhatTheStylesAllow(self):
        self.assertEqual(self.menu(), [["Restore", False], ["Move", True], ["Size", False], ["Minimize", True],
                                       ["Maximize", False], ["Close", True], ["About the probe...", True]])
        self.choose("Minimize")
        self.settle()
        self.assertEqual(self.menu(), [["Restore", True], ["Move", True], ["Size", False], ["Minimize", False],
                                       ["Maximize", False], ["Close", True], ["About the probe...", True]])
        self.choose("Restore")
        self.settle()
        # The About box has no minimise box: Move and Close.
        self.menu()
        self.choose("About the probe...")
        WebDriverWait(browser, 5).until(lambda d: d.find_elements(By.CSS_SELECTOR, "dialog.qm-owned[open]"))
        self.log()
        self.assertEqual(self.menu("dialog.qm-owned .qm-menu-button"),
                         [["Restore", False], ["Move", True], ["Size", False], ["Minimize", False],
                          ["Maximize", False], ["Close", True]])
        self.choose("Close")
        self.assertEqual(self.log(), [f"about syscommand {SC_CLOSE}", "about " + command(IDCANCEL, BN_CLICKED)])
        browser.find_element(By.XPATH, "//dialog[@open]//button[.='OK']").click()
        self.assertEqual(self.log(), ["about " + command(IDOK, BN_CLICKED), "about ended 1"])

if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    PROBE = os.path.abspath(sys.argv[1])
    unittest.main(argv=[sys.argv[0]] + sys.argv[2:], verbosity=2)
