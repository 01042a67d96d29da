// The page's glue: its start. The main dialog's first frame is built from what the program itself
// showed when the page was built (record_first_frame.js wrote it into the page as qmFirstFrame), so that
// the dialog is on the screen while the WebAssembly is still being compiled; the program's dialog then
// takes the first frame's elements over as its own. Until the program is ready the first frame only looks
// alive: each tap, key and paste on it is kept, and handed to the program once it is ready, in the order
// the player made them, each after the program has taken the one before. Other parts of the page queue
// what is to be done at the start the same way (QM.whenReady). Knows no dialog: the first frame is made
// with the glue's own calls.
/* eslint-env browser */
/* global QM, qmFirstFrame */
(function () {
  'use strict';
  var FIRST_DIALOG = -1;    // the first frame's handles, which no handle of the program can be
  var recorded = typeof qmFirstFrame === 'object' ? qmFirstFrame : null;
  var built = null;         // the first frame's dialog element, until the program's takes its place
  var units = null;
  var mainHandle = 0;       // the program's main dialog and its controls, in the order it made them
  var mainControls = [];
  var ready = false;
  var pending = [];
  var draining = false;

  // What is to be done once the program is ready, in order, each after the program has taken the
  // events of the one before.
  QM.whenReady = function (action) {
    pending.push(action);
    if (ready) drain();
  };

  function drain() {
    if (draining) return;
    draining = true;
    (function step() {
      if (!pending.length) { draining = false; return; }
      if (!QM.settled()) { setTimeout(step, 5); return; }
      pending.shift()();
      setTimeout(step, 0);
    })();
  }

  // The dialog's base units are measured once, for the first frame and the program alike.
  var measure = QM.baseUnits;
  QM.baseUnits = function () { return units || (units = measure()); };

  // The recorded positions are dialog units times 100, converted as the program converts them.
  function px(value, base, divisor) { return Math.floor((value / 100 * base + (divisor >> 1)) / divisor); }

  function build() {
    var u = QM.baseUnits();
    var d = recorded.dialog;  // caption, width, height, owned, system menu, minimise box, close box
    QM.dialog(FIRST_DIALOG, d[0], px(d[1], u[0], 4), px(d[2], u[1], 8), false, d[4], d[5], d[6]);
    recorded.controls.forEach(function (entry, i) {
      var a = entry[0], state = entry[1], handle = FIRST_DIALOG - 1 - i;
      var x = px(a[2], u[0], 4), y = px(a[3], u[1], 8);
      var w = px(a[2] + a[4], u[0], 4) - x, h = px(a[3] + a[5], u[1], 8) - y;
      QM.control(FIRST_DIALOG, handle, a[0], a[1], x, y, w, h, a[6], a[7], a[8], a[9], a[10], a[11], a[12]);
      var node = QM.windows.get(handle);
      if (state.text !== undefined) QM.setText(handle, state.text);
      if (state.checked) node.qmInput.checked = true;
      if (state.items) {
        node.qmItems = state.items;
        node.qmRender();
        node.qmSelection = state.selection;
        node.qmShow();
      }
      if (state.name) QM.setName(handle, state.name, state.description);
      if (a[0] === 'edit') node.readOnly = true;  // what is typed before the program is ready is kept as keys
    });
    built = QM.windows.get(FIRST_DIALOG);
    if (recorded.icons && recorded.icons.title) {
      built.style.setProperty('--icon', 'url(' + recorded.icons.title + ')');
      document.documentElement.style.setProperty('--icon', 'url(' + recorded.icons.title + ')');
    }
    built.classList.add('qm-shown');
    built.setAttribute('aria-busy', 'true');
    QM.layOut(built);
  }

  function indexOf(node) {
    for (; node && node !== built; node = node.parentNode) {
      if (node.qmHandle < FIRST_DIALOG) return FIRST_DIALOG - 1 - node.qmHandle;
    }
    return -1;
  }

  // The program's control that stands where the first frame's control of that index stood.
  function mainControl(index) {
    return index >= 0 && index < mainControls.length ? QM.windows.get(mainControls[index]) : null;
  }

  function focusTarget(index) {
    var node = mainControl(index);
    var target = node ? node.qmInput || node : document.activeElement;
    if (target && target !== document.activeElement && target.focus) target.focus();
    return target || document.body;
  }

  function typeInto(field, text) {
    field.setRangeText(text, field.selectionStart, field.selectionEnd, 'end');
    field.dispatchEvent(new Event('input', {bubbles: true}));
  }

  // Each kept event, made again on the program's dialog.
  function replay(event) {
    if (event.part) {
      var part = QM.windows.get(mainHandle).querySelector('.' + event.part);
      if (part) part.click();
      return;
    }
    var node = mainControl(event.index);
    if (event.type === 'click') {
      if (!node) return;
      if (node.qmKind === 'edit') node.focus();
      else if (node.qmKind !== 'static') (node.qmInput || node).click();
      return;
    }
    var target = focusTarget(event.index);
    if (event.type === 'paste') {
      if (target.qmKind === 'edit') typeInto(target, event.text);
      else QM.quickPaste(event.text);
      return;
    }
    var key = new KeyboardEvent('keydown', {key: event.key, code: event.code, ctrlKey: event.ctrl,
                                            altKey: event.alt, shiftKey: event.shift, metaKey: event.meta,
                                            bubbles: true, cancelable: true});
    if (!target.dispatchEvent(key)) return;
    // What the browser itself would have done with the key.
    var plain = !event.ctrl && !event.alt && !event.meta;
    if (target.tagName === 'BUTTON' && plain && (event.key === 'Enter' || event.key === ' ')) target.click();
    else if (target.qmKind === 'edit' && plain && event.key.length === 1) typeInto(target, event.key);
  }

  function keep(event) {
    QM.whenReady(function () { replay(event); });
  }

  function onEarlyEvent(e) {
    if (!built) return;
    var inFrame = built.contains(e.target);
    if (e.type === 'keydown') {
      // Tab moves through the first frame as it will through the dialog; Ctrl and ⌘ keys (a paste) are the
      // browser's; keys on the page's own controls beside the dialog are theirs.
      var onPage = e.target === document.body || e.target === document.documentElement;
      if ((!inFrame && !onPage) || e.key === 'Tab' || e.ctrlKey || e.metaKey || e.isComposing) return;
      keep({type: 'key', key: e.key, code: e.code, ctrl: e.ctrlKey, alt: e.altKey, shift: e.shiftKey,
            meta: e.metaKey, index: indexOf(document.activeElement)});
    } else if (e.type === 'paste') {
      var onEdit = e.target.tagName === 'TEXTAREA' || (e.target.tagName === 'INPUT' && !inFrame);
      if (onEdit) return;
      keep({type: 'paste', text: e.clipboardData ? e.clipboardData.getData('text/plain') : '',
            index: indexOf(e.target)});
    } else {
      if (!inFrame) return;
      var part = e.target.closest('.qm-titlebar button');
      if (e.type === 'contextmenu') part = built.querySelector('.qm-menu-button');
      if (part) keep({type: 'click', part: part.classList[0]});
      else keep({type: 'click', index: indexOf(e.target)});
    }
    e.preventDefault();
    e.stopPropagation();
  }

  var events = ['click', 'keydown', 'paste', 'contextmenu'];

  // The first frame is made with the glue's own calls, before they learn to tell the program's dialog.
  if (recorded && document.getElementById('qm-desk')) {
    events.forEach(function (type) { window.addEventListener(type, onEarlyEvent, true); });
    build();
  }

  // The first frame's element of a handle becomes the program's element of another.
  function adopt(node, fake, real) {
    QM.windows.delete(fake);
    QM.windows.set(real, node);
    QM.aliases.set(fake, real);
    [node].concat(Array.prototype.slice.call(node.querySelectorAll('*'))).forEach(function (part) {
      if (part.qmHandle === fake) part.qmHandle = real;
      if (part.qmDialog === fake) part.qmDialog = real;
    });
  }

  // The first frame leaves without being taken over (a page whose recording is not of its program).
  function leave() {
    if (!built) return;
    QM.destroyDialog(FIRST_DIALOG);
    built = null;
  }

  // The program's main dialog takes the first frame's elements as its own, one by one as it makes them,
  // where each is the one the first frame made for the same control (the same page build recorded it):
  // the dialog is made, and shown, without a second set of elements.
  var dialog = QM.dialog, control = QM.control, show = QM.show;
  QM.dialog = function (handle, caption, width, height, owned) {
    if (!owned && !mainHandle) {
      mainHandle = handle;
      if (built && caption === recorded.dialog[0] && built.style.getPropertyValue('--w') === width + 'px') {
        adopt(built, FIRST_DIALOG, handle);
        return;
      }
      leave();
    }
    dialog.apply(null, arguments);
  };
  QM.control = function (dialogHandle, handle, kind, text) {
    if (dialogHandle === mainHandle && !ready) {
      var index = mainControls.length, fake = FIRST_DIALOG - 1 - index;
      var node = built && QM.windows.get(fake);
      mainControls.push(handle);
      if (node && node.qmKind === kind && recorded.controls[index][0][1] === text) {
        if (kind === 'edit') node.readOnly = false;
        adopt(node, fake, handle);
        return;
      }
      if (node) {
        node.remove();
        QM.windows.delete(fake);
      }
    }
    control.apply(null, arguments);
  };
  QM.show = function (handle) {
    var first = handle === mainHandle && !ready;
    if (first) {
      events.forEach(function (type) { window.removeEventListener(type, onEarlyEvent, true); });
      if (built) {
        built.removeAttribute('aria-busy');
        // A field the player chose is theirs still, whichever the program would focus.
        var focused = document.activeElement;
        if (built.contains(focused)) pending.unshift(function () { focused.focus(); });
        built = null;
      }
    }
    show(handle);
    if (first) {
      ready = true;
      setTimeout(drain, 0);
    }
  };
})();
