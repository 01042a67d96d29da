// The page's glue: the keys the dialog manager claims, handed to the C++ side, which decides what each
// does; the on-screen keyboard's Enter in a field of the one-column layout; whether the player has acted
// yet, and whether by keys (the focus ring shows only then).
/* eslint-env browser */
(function (QM) {
  'use strict';
  // Key modifier bits, as platform/web/page_bridge.h reads them.
  var ALT = 1, CTRL = 2, SHIFT = 4, META = 8;

  function modifiers(e) {
    return (e.altKey ? ALT : 0) | (e.ctrlKey ? CTRL : 0) | (e.shiftKey ? SHIFT : 0) | (e.metaKey ? META : 0);
  }

  // An Enter that no physical key sent: an on-screen keyboard's. Its event carries no key code (Android's
  // keyboards) or comes while such a keyboard takes the lower part of the screen (the visual viewport is
  // shorter than the page's); a hardware keyboard's Enter has its key code and leaves the screen whole.
  function fromScreenKeyboard(e) {
    if (!e.code || e.keyCode === 229) return true;
    var view = window.visualViewport;
    if (navigator.virtualKeyboard && navigator.virtualKeyboard.boundingRect.height > 0) return true;
    return !!view && view.height * view.scale < window.innerHeight * 0.85;
  }

  function onKeyDown(e) {
    if (QM.inModal() || e.isComposing) return;
    var dialog = QM.topDialog();
    if (!dialog || dialog.qmEnded) return;
    var target = document.activeElement;
    // Keys typed on the page's own controls beside the dialog are theirs, and so are those in an open list;
    // an Alt key (a mnemonic) is the dialog's from anywhere on the page.
    var outside = target && target !== document.body && !dialog.contains(target);
    if (outside && !e.altKey) return;
    if (target && target.closest && target.closest('.qm-combo-list')) return;
    var control = target && !outside && dialog.contains(target) ? QM.handleOf(target) : 0;
    var kind = outside ? null : target && target.qmKind;
    var mods = modifiers(e);
    var key = e.key;
    if (key === 'Enter' && mods === 0 && kind === 'edit' && QM.narrow() && fromScreenKeyboard(e)) {
      // As forms on phones do: on to the next field, and after the last one the keyboard closes. The dialog
      // stays open, with every correction made so far.
      e.preventDefault();
      e.stopPropagation();
      var next = QM.nextField(target);
      if (next) next.focus();
      else target.blur();
      return;
    }
    var code = 0;
    if (key === 'Enter' && mods === 0) code = 13;
    else if (key === 'Escape' && mods === 0) code = 27;
    else if (key === 'ContextMenu' || (key === 'F10' && mods === SHIFT)) code = 93;
    else if (key.length === 1 && /[0-9A-Za-z]/.test(key) && !(mods & (CTRL | META))) {
      // Alt and a letter anywhere; the plain letter only where no text is typed.
      if ((mods & ALT) || kind === 'button' || kind === 'check') code = key.toUpperCase().charCodeAt(0);
    }
    if (code === 0 && (mods & ALT) && /^Key[A-Z]$/.test(e.code)) {
      code = e.code.charCodeAt(3);  // Alt with a layout that turns the letter into another character
    }
    if (code === 0) return;
    e.preventDefault();
    e.stopPropagation();
    QM.post(QM.KEY, dialog.qmDialog, control, code, mods);
  }
  document.addEventListener('keydown', onKeyDown, true);

  // Until the player first presses a key or touches the page, the program's own focus (Quick's, at the
  // start) does not scroll: a phone shows the dialog from its title, not from its row of buttons.
  var playerActed = false;
  var root = document.documentElement;
  document.addEventListener('keydown', function (e) {
    playerActed = true;
    // Keys that move the focus or act on it mark the page for focus rings; a modifier alone does not.
    if (!/^(Shift|Control|Alt|Meta|AltGraph|CapsLock)$/.test(e.key) && e.code) root.classList.add('qm-keys');
  }, true);
  document.addEventListener('pointerdown', function () {
    playerActed = true;
    root.classList.remove('qm-keys');
  }, true);
  // A desktop shows where the focus is from the start, as the desktop programs show Quick's ring; a touch
  // screen shows none until a key is pressed. (The first frame's recorder runs this without a classList.)
  var touch = window.matchMedia && matchMedia('(pointer: coarse)').matches;
  if (!touch && root.classList) root.classList.add('qm-keys');
  QM.playerActed = function () { return playerActed; };
})(QM);
