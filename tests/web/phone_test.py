#!/usr/bin/python3
"""The page build/web/quillmark.html as a phone shows it: headless Chromium emulating a touch screen of
360 x 740 and 412 x 915 CSS pixels, driven by taps (touch pointer actions at a control's place on the
screen, so that a control off the screen or under another cannot be tapped) and by the keys an on-screen
keyboard sends. What lands on the clipboard is compared byte for byte with quillmark-quick.

Usage: phone_test.py PAGE QUILLMARK_QUICK [unittest arguments]
"""

import json
import os
import sys
import time
import unittest

from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page_test  # noqa: E402  (the browser's start and the page's helpers are shared)
from page_test import ORC, REPORT, quick  # noqa: E402

PHONES = [(360, 740), (412, 915)]
COMMANDS = ["Quick", "Cut", "Copy", "Paste", "Clear"]
browser = None

# What the screen shows: the visual viewport, and what the player sees at a control's centre.
SCREEN = "const v = window.visualViewport; return [v.offsetLeft, v.offsetTop, v.width, v.height];"
ON_SCREEN = """
const [e] = arguments, r = e.getBoundingClientRect(), v = window.visualViewport;
const inside = r.left >= v.offsetLeft - 0.5 && r.top >= v.offsetTop - 0.5 &&
               r.right <= v.offsetLeft + v.width + 0.5 && r.bottom <= v.offsetTop + v.height + 0.5;
const hit = document.elementFromPoint(r.x + r.width / 2, r.y + r.height / 2);
return [inside && !!hit && e.contains(hit), [r.left, r.top, r.width, r.height]];
"""


def setUpModule():
    global browser
    browser = page_test.start_browser(*PHONES[-1])
    page_test.browser = browser


tearDownModule = page_test.tearDownModule


class Phone(page_test.Page):
    """The page on a touch screen of the given size, opened at its top."""

    def __init__(self, width, height):
        browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                {"width": width, "height": height, "deviceScaleFactor": 2, "mobile": True})
        browser.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        super().__init__(browser)
        self.settle()

    def tap(self, element):
        """A finger's tap at the element's centre, where the screen shows it."""
        x, y = self.d.execute_script(
            "const r = arguments[0].getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2];",
            element)
        actions = ActionBuilder(self.d, mouse=PointerInput(interaction.POINTER_TOUCH, "finger"))
        actions.pointer_action.move_to_location(int(x), int(y)).pointer_down().pointer_up()
        actions.perform()

    def tap_answer(self, button):
        self.tap(self.d.find_element(By.XPATH, f"//dialog[@open]//div[@class='qm-box-buttons']/button[.='{button}']"))
        WebDriverWait(self.d, 5).until(
            lambda d: not d.execute_script("return !!document.querySelector('dialog.qm-box[open]')"))

    def on_screen(self, element):
        """Whether the whole element is on the screen and nothing covers its centre."""
        return self.d.execute_script(ON_SCREEN, element)

    def screen_key(self, key, code):
        """A key as an on-screen keyboard sends it: no physical key behind it, so no key code."""
        for kind in ("rawKeyDown", "keyUp"):
            self.d.execute_cdp_cmd("Input.dispatchKeyEvent",
                                   {"type": kind, "key": key, "code": "", "windowsVirtualKeyCode": code})

    def focused(self):
        return self.d.execute_script("const e = document.activeElement; return e.getAttribute('aria-label')")

    def running(self):
        return self.d.execute_script("return document.body.classList.contains('qm-running')")


def reset_emulation():
    browser.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
    browser.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})


class PhoneTest(unittest.TestCase):
    def tearDown(self):
        reset_emulation()


    def assert_commands_in_reach(self, phone):
        places = {}
        for caption in COMMANDS:
            shown, place = phone.on_screen(phone.button(caption))
            self.assertTrue(shown, f"{caption} at {place} is not on the screen")
            places[caption] = place
        # Quick first and the most prominent: leftmost, and wider than each of the others.
        self.assertEqual(min(places, key=lambda c: places[c][0]), "Quick")
        self.assertTrue(all(places["Quick"][2] > places[c][2] for c in COMMANDS[1:]))

    def test_every_command_is_on_the_first_screen_at_the_start_and_after_paste(self):
        for size in PHONES:
            with self.subTest(phone="%dx%d" % size):
                phone = Phone(*size)
                self.assertTrue(browser.execute_script("return document.body.classList.contains('qm-narrow')"))
                self.assertEqual(browser.execute_script("return window.scrollY"), 0)
                # Quick has the focus, but a touch screen shows no ring before a key is pressed.
                self.assertEqual(browser.execute_script(
                    "const e = document.activeElement; return [e.textContent, getComputedStyle(e).outlineStyle];"),
                    ["Quick", "none"])
                self.assertTrue(phone.on_screen(browser.find_element(By.CSS_SELECTOR, ".qm-main .qm-title"))[0])
                self.assert_commands_in_reach(phone)
                phone.set_clipboard(REPORT)
                phone.tap(phone.button("Paste"))
                phone.settle()
                self.assertEqual(phone.fields()[0], "Ashenvale (4:12)")
                self.assert_commands_in_reach(phone)
                # The last rows scroll up from under the command bar.
                browser.execute_script("window.scrollTo(0, document.documentElement.scrollHeight)")
                self.assertTrue(phone.on_screen(phone.field("Military Cost"))[0])

    def test_every_touched_control_is_44_pixels_and_a_field_shows_24_characters(self):
        for size in PHONES:
            with self.subTest(phone="%dx%d" % size):
                phone = Phone(*size)
                width = browser.execute_script("return document.documentElement.clientWidth")
                self.assertLessEqual(browser.execute_script("return document.documentElement.scrollWidth"), width)
                controls = browser.execute_script(
                    "return Array.from(document.querySelectorAll("
                    "  '.qm-main .qm-client > :not([hidden]):is(button, input, label, .qm-combo),'"
                    "  + '.qm-main .qm-titlebar button'"
                    ")).map(e => { const r = e.getBoundingClientRect();"
                    "  return [e.textContent || e.getAttribute('aria-label') || '', r.width, r.height]; });")
                self.assertGreater(len(controls), 40)
                for text, w, h in controls:
                    self.assertGreaterEqual(min(w, h), 44, text)
                # A field's text area against the average character of its own font (the alphabet's width / 52).
                shown = browser.execute_script(
                    "const e = document.querySelector('.qm-main .qm-edit'), s = getComputedStyle(e);"
                    "const c = document.createElement('canvas').getContext('2d'); c.font = s.font;"
                    "const average = c.measureText('ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz').width / 52;"
                    "return (e.clientWidth - parseFloat(s.paddingLeft) - parseFloat(s.paddingRight)) / average;")
                self.assertGreaterEqual(shown, 24)

    def test_the_race_list_opens_at_its_field_inside_the_screen(self):
        # The two phones upright, and the small one on its side, where the list has less room than it needs.
        for width, height in PHONES + [PHONES[0][::-1]]:
            with self.subTest(phone=f"{width}x{height}"):
                phone = Phone(width, height)
                race = phone.field("Race")
                phone.tap(race)
                items = WebDriverWait(browser, 5).until(
                    lambda d: d.find_elements(By.CSS_SELECTOR, ".qm-combo-list:not([hidden]) li"))
                time.sleep(0.2)  # a scroll would come after the tap
                self.assertEqual(browser.execute_script("return window.scrollY"), 0, "the page jumped")
                listed = browser.find_element(By.CSS_SELECTOR, ".qm-combo-list")
                self.assertTrue(phone.on_screen(listed)[0], phone.on_screen(listed)[1])
                self.assertTrue(phone.on_screen(race)[0])
                self.assertTrue(all(item.size["height"] >= 44 for item in items))
                # The list touches its field, and shows the race chosen now.
                gap = browser.execute_script(
                    "const [l, f] = Array.from(arguments, e => e.getBoundingClientRect());"
                    "return Math.min(Math.abs(l.top - f.bottom), Math.abs(f.top - l.bottom));", listed, race)
                self.assertLessEqual(gap, 2)
                human = next(item for item in items if item.text == "Human")
                self.assertTrue(phone.on_screen(human)[0])
                # Where the list is short of room, it scrolls inside itself to the race the player wants.
                orc = next(item for item in items if item.text == "Orc")
                if not phone.on_screen(orc)[0]:
                    browser.execute_script("arguments[0].scrollTop = arguments[0].scrollHeight", listed)
                    self.assertEqual(browser.execute_script("return window.scrollY"), 0)
                phone.tap(orc)
                phone.settle()
                self.assertEqual(race.text, "Orc")
                self.assertFalse(listed.is_displayed())
                units = json.loads(quick(ORC, "--json")[1])["units"]
                self.assertTrue(phone.check(units["offence"] + " :").is_displayed())

    def test_a_taps_only_quick_fits_its_preview_on_the_screen_and_copies_the_summary(self):
        for size in PHONES:
            with self.subTest(phone="%dx%d" % size):
                phone = Phone(*size)
                for text in (REPORT, ORC):
                    phone.set_clipboard(text)
                    phone.tap(phone.button("Quick"))
                    caption, shown, buttons = phone.box()
                    self.assertEqual((caption, shown, buttons), ("QMK", quick(text)[1], ["OK", "Cancel"]))
                    box = browser.find_element(By.CSS_SELECTOR, "dialog.qm-box[open]")
                    self.assertTrue(phone.on_screen(box)[0], phone.on_screen(box)[1])
                    for answer in buttons:
                        button = box.find_element(By.XPATH, f".//button[.='{answer}']")
                        self.assertTrue(phone.on_screen(button)[0])
                        self.assertGreaterEqual(min(button.size["width"], button.size["height"]), 44)
                    # The dialog's own frame, not the browser's; the 26 lines scroll inside the box when they are
                    # more than it holds; no focus ring on OK after a tap.
                    frame = browser.execute_script(
                        "const b = arguments[0], s = getComputedStyle(b), t = b.querySelector('.qm-box-text');"
                        "return [s.borderTopWidth, s.paddingTop, getComputedStyle(document.activeElement).outlineStyle,"
                        "        document.activeElement.textContent, t.scrollHeight <= t.clientHeight ||"
                        "        getComputedStyle(t).overflowY === 'auto'];", box)
                    self.assertEqual(frame, ["1px", "0px", "none", "OK", True])
                    phone.tap_answer("OK")
                    self.assertEqual(phone.clipboard().encode("utf-8"), quick(text)[1].encode("utf-8"))

    def test_enter_on_the_screen_keyboard_moves_to_the_next_field(self):
        phone = Phone(*PHONES[0])
        phone.set_clipboard(ORC)
        phone.tap(phone.button("Paste"))
        phone.settle()
        # Down the rows, the unit fields named by the race: each Enter to the next field, on the screen.
        units = json.loads(quick(ORC, "--json")[1])["units"]
        order = ["Province", "Land", "Networth", "Money", "Peasants", "Employed", "Runes", "Food", "Leader",
                 "Velorian Date", "Soldiers", units["offence"], units["defence"], units["elite"], "Thieves",
                 "Wizards", "Boats"]
        phone.tap(phone.field("Province"))
        for name, following in zip(order, order[1:]):
            self.assertEqual(phone.focused(), name)
            self.assertEqual(phone.field(name).get_attribute("enterkeyhint"), "next")
            phone.screen_key("Enter", 13)
            self.assertTrue(phone.on_screen(phone.field(following))[0], following)
        self.assertEqual(phone.focused(), "Boats")
        self.assertEqual(phone.field("Boats").get_attribute("enterkeyhint"), "done")
        # After the last field the keyboard closes; the dialog stays, with what was typed.
        phone.keys((Keys.CONTROL, "a"), "7")
        phone.screen_key("Enter", 13)
        phone.settle()
        self.assertIsNone(phone.focused())
        self.assertTrue(phone.running())
        self.assertEqual(phone.fields()[-1], "7")
        # A hardware keyboard's Enter (a physical key) keeps the dialog's rule: in a field it is OK, which ends.
        browser.execute_script("window.scrollTo(0, 0)")
        phone.tap(phone.field("Land"))
        phone.keys(Keys.ENTER)
        WebDriverWait(browser, 5).until(lambda d: not phone.running())

    def test_the_paste_box_fits_the_screen_and_is_touched_as_the_dialog(self):
        phone = Phone(*PHONES[0])
        phone.set_clipboard(REPORT)
        phone.deny_reading()
        phone.tap(phone.button("Paste"))
        box = WebDriverWait(browser, 5).until(lambda d: d.find_element(By.CSS_SELECTOR, "dialog.qm-paste-box[open]"))
        self.assertTrue(phone.on_screen(box)[0], phone.on_screen(box)[1])
        for control in box.find_elements(By.CSS_SELECTOR, "textarea, button"):
            self.assertGreaterEqual(min(control.size["width"], control.size["height"]), 44, control.tag_name)
        phone.tap(box.find_element(By.XPATH, ".//button[.='Cancel']"))
        WebDriverWait(browser, 5).until(lambda d: not d.find_elements(By.CSS_SELECTOR, "dialog.qm-paste-box[open]"))
        self.assertEqual(phone.box(), ("ClipBoard Error", "No string found in clipboard", ["OK"]))
        phone.tap_answer("OK")
        self.assertTrue(phone.running())

    def test_the_window_menu_and_about_fit_the_screen(self):
        phone = Phone(*PHONES[0])
        phone.tap(browser.find_element(By.CSS_SELECTOR, ".qm-main .qm-menu-button"))
        items = WebDriverWait(browser, 5).until(lambda d: d.find_elements(By.CSS_SELECTOR, ".qm-menu-item"))
        self.assertTrue(phone.on_screen(browser.find_element(By.CSS_SELECTOR, ".qm-menu"))[0])
        for item in items:
            # Each text centred in its row, every row tall enough to touch.
            row, text = browser.execute_script(
                "const e = arguments[0], r = e.getBoundingClientRect();"
                "const t = e.firstElementChild.getBoundingClientRect();"
                "return [r.height, Math.abs((t.top + t.bottom) / 2 - (r.top + r.bottom) / 2)];", item)
            self.assertGreaterEqual(row, 44, item.text)
            self.assertLessEqual(text, 1, item.text)
        phone.tap(next(item for item in items if item.text == "About Quillmark..."))
        about = WebDriverWait(browser, 5).until(lambda d: d.find_element(By.CSS_SELECTOR, "dialog.qm-owned[open]"))
        self.assertTrue(phone.on_screen(about)[0], phone.on_screen(about)[1])
        ok = about.find_element(By.XPATH, ".//button[.='OK']")
        self.assertGreaterEqual(min(ok.size["width"], ok.size["height"]), 44)
        phone.tap(ok)
        WebDriverWait(browser, 5).until(lambda d: not d.find_elements(By.CSS_SELECTOR, "dialog.qm-owned[open]"))
        self.assertTrue(phone.running())


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    page_test.PAGE = os.path.abspath(sys.argv[1])
    page_test.QUICK = os.path.abspath(sys.argv[2])
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)
