// The page's glue: the boxes that wait for the player over the dialogs (the window menu, the message boxes
// and the paste box); each resolves with the player's answer, which the C++ side awaits.
/* eslint-env browser */
(function (QM) {
  'use strict';
  var el = QM.el, setCaption = QM.setCaption;

  // The window menu: the items with whether each is offered; resolves with the chosen command, or 0.
  QM.menu = function (dialogHandle, items, x, y) {
    QM.modalOpened();
    return new Promise(function (resolve) {
      var back = el('div', 'qm-menu-backdrop', document.querySelector('dialog[open]:last-of-type') ||
                                              document.body);
      var menu = el('div', 'qm-menu', back);
      menu.setAttribute('role', 'menu');
      if (x < 0) {
        // From the keyboard: under the dialog's menu button.
        var dialog = QM.windows.get(dialogHandle);
        var anchor = dialog.querySelector('.qm-menu-button') || dialog;
        var r = anchor.getBoundingClientRect();
        x = Math.round(r.left);
        y = Math.round(r.bottom);
      }
      var entries = [];
      var previous = document.activeElement;
      function done(id) {
        back.remove();
        QM.modalClosed();
        if (previous && previous.focus) previous.focus();
        resolve(id);
      }
      items.forEach(function (item) {
        if (item.separator) { el('hr', null, menu).setAttribute('role', 'separator'); return; }
        var entry = el('button', 'qm-menu-item', menu);
        entry.type = 'button';
        entry.setAttribute('role', 'menuitem');
        var parts = item.text.split('\t');
        var label = el('span', null, entry);
        setCaption(label, parts[0], false);
        if (parts[1]) el('span', 'qm-shortcut', entry).textContent = parts[1];
        entry.qmMnemonic = (parts[0].match(/&([^&])/) || [])[1];
        if (!item.offered) { entry.setAttribute('aria-disabled', 'true'); entry.classList.add('qm-greyed'); }
        entry.addEventListener('click', function (e) {
          e.stopPropagation();
          if (item.offered) done(item.id);
        });
        entries.push(entry);
      });
      back.addEventListener('click', function () { done(0); });
      back.addEventListener('contextmenu', function (e) { e.preventDefault(); done(0); });
      menu.addEventListener('keydown', function (e) {
        // The keys move among the offered items only, as a desktop menu skips its greyed ones.
        var offered = entries.filter(function (entry) { return !entry.classList.contains('qm-greyed'); });
        var i = entries.indexOf(document.activeElement);
        var at = offered.indexOf(document.activeElement);
        if (e.key === 'Escape' || (e.key === 'F10' && e.shiftKey) || e.key === 'ContextMenu') done(0);
        else if (!offered.length && /^(ArrowDown|ArrowUp|Home|End)$/.test(e.key)) { /* nothing to move to */ }
        else if (e.key === 'ArrowDown') offered[(at + 1) % offered.length].focus();
        else if (e.key === 'ArrowUp') offered[(at - 1 + offered.length) % offered.length].focus();
        else if (e.key === 'Home') offered[0].focus();
        else if (e.key === 'End') offered[offered.length - 1].focus();
        else if (e.key === 'Enter') { if (i >= 0) entries[i].click(); }
        else if (e.key.length === 1) {
          var hit = entries.find(function (entry) {
            return entry.qmMnemonic && entry.qmMnemonic.toLowerCase() === e.key.toLowerCase() &&
                   !entry.classList.contains('qm-greyed');
          });
          if (hit) hit.click();
        } else return;
        e.preventDefault();
        e.stopPropagation();
      });
      // Where it was asked for, moved in as far as it must to stay on the screen.
      menu.style.left = Math.max(0, Math.min(x, window.innerWidth - menu.offsetWidth)) + 'px';
      menu.style.top = Math.max(0, Math.min(y, window.innerHeight - menu.offsetHeight)) + 'px';
      (entries.find(function (entry) { return !entry.classList.contains('qm-greyed'); }) ||
       entries[0]).focus();
    });
  };

  var boxes = 0;  // numbers the ids that tie each box to its title and text

  // A box of ours over the dialogs, in the dialog's own frame: a title bar with the caption, the text, a row
  // of buttons. It is an alertdialog described by its text, so that a screen reader says the whole text when
  // it opens. close() gives the focus back to where it was.
  function openBox(cls, caption, textTag) {
    QM.modalOpened();
    var id = 'qm-box-' + ++boxes;
    var box = el('dialog', 'qm-box' + (cls ? ' ' + cls : ''), document.body);
    box.setAttribute('role', 'alertdialog');
    box.setAttribute('aria-labelledby', id + '-title');
    box.setAttribute('aria-describedby', id + '-text');
    var title = el('h2', 'qm-title', el('div', 'qm-titlebar', box));
    title.id = id + '-title';
    title.textContent = caption;
    var previous = document.activeElement;
    var parts = {box: box};
    // Tab and Shift+Tab go round the box's own controls, as in a desktop box, never out to the page.
    box.addEventListener('keydown', function (e) {
      if (e.key !== 'Tab' || e.altKey || e.ctrlKey || e.metaKey) return;
      var stops = Array.from(box.querySelectorAll('button, textarea, input, [tabindex]')).filter(function (c) {
        return !c.disabled && c.tabIndex >= 0 && c.getClientRects().length;
      });
      if (!stops.length) return;
      var first = stops[0], last = stops[stops.length - 1], at = document.activeElement;
      if (e.shiftKey ? at === first || !box.contains(at) : at === last || !box.contains(at)) {
        e.preventDefault();
        (e.shiftKey ? last : first).focus();
      }
    });
    parts.text = el(textTag, 'qm-box-text', box);
    parts.text.id = id + '-text';
    parts.buttons = el('div', 'qm-box-buttons');  // placed by the caller, after what goes between
    parts.button = function (text, isDefault, onClick) {
      var button = el('button', 'qm-button' + (isDefault ? ' qm-default' : ''), parts.buttons);
      button.type = 'button';
      button.textContent = text;
      button.addEventListener('click', onClick);
      return button;
    };
    parts.close = function () {
      box.close();
      box.remove();
      QM.modalClosed();
      if (previous && previous.focus && document.contains(previous)) previous.focus();
    };
    return parts;
  }

  // A modal message box: caption, text, OK (and Cancel); resolves with 1 (IDOK) or 2 (IDCANCEL).
  QM.messageBox = function (text, caption, okCancel, error) {
    return new Promise(function (resolve) {
      var parts = openBox('', caption, 'div');
      var box = parts.box;
      var body = el('div', 'qm-box-body', box);
      if (error) el('span', 'qm-box-error', body).setAttribute('aria-hidden', 'true');
      body.appendChild(parts.text);
      parts.text.textContent = text;
      box.appendChild(parts.buttons);
      function done(answer) {
        parts.close();
        resolve(answer);
      }
      var ok = parts.button('OK', true, function () { done(1); });
      if (okCancel) parts.button('Cancel', false, function () { done(2); });
      box.addEventListener('cancel', function (e) { e.preventDefault(); done(okCancel ? 2 : 1); });
      box.addEventListener('keydown', function (e) {
        if (e.key === 'Escape') { e.preventDefault(); done(okCancel ? 2 : 1); }
        else if (e.key === 'Enter' && e.target.tagName !== 'BUTTON') { e.preventDefault(); done(1); }
        else if (e.ctrlKey && (e.key === 'c' || e.key === 'C') && !getSelection().toString()) {
          // Ctrl+C copies the whole box, as Windows does.
          navigator.clipboard.writeText(caption + '\n\n' + text + '\n').catch(function () {});
        }
      });
      box.showModal();
      ok.focus();
    });
  };

  // What the player pastes into a small box (Ctrl+V, or Paste from a long press), for a browser that lets
  // the page read the clipboard only from a paste; Cancel gives no text.
  QM.pasteBox = function () {
    return new Promise(function (resolve) {
      var parts = openBox('qm-paste-box', 'Paste the report', 'p');
      var box = parts.box;
      parts.text.textContent = 'The browser lets Quillmark read the clipboard only from a paste. Press Ctrl+V ' +
          '(\u2318V on a Mac), or long-press the field below and choose Paste.';
      var target = el('textarea', 'qm-paste-target', box);
      target.setAttribute('aria-label', 'Paste here');
      target.rows = 2;
      box.appendChild(parts.buttons);
      function done(value) {
        parts.close();
        resolve(value);
      }
      parts.button('Cancel', false, function () { done(''); });
      box.addEventListener('paste', function (e) {
        e.preventDefault();
        done(e.clipboardData ? e.clipboardData.getData('text/plain') : '');
      });
      box.addEventListener('cancel', function (e) { e.preventDefault(); done(''); });
      box.showModal();
      target.focus();
    });
  };
})(QM);
