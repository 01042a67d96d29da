// The web platform's glue in the page: it makes the HTML elements that platform/web asks for, queues the
// browser's events for the C++ modal loop, and shows the boxes that wait for the player (message boxes,
// the window menu, the paste box). It decides nothing about the dialog: every click, change and key the
// dialog manager claims goes to the C++ side, which turns it into the dialog's messages.
/* eslint-env browser */
var QM = (function () {
  'use strict';
  var windows = new Map();  // handle -> element
  var queue = [];
  var wake = null;
  var pagePaste = null;     // the text of a Ctrl+V on the page, for the Quick that it starts
  var modalDepth = 0;       // boxes of ours open over the dialogs (message boxes, menus, the paste box)

  // Event kinds, as platform/web/page_bridge.h reads them.
  var COMMAND = 1, KEY = 2, SYSCOMMAND = 3, PAGE_PASTE = 4, MENU = 5;
  // Key modifier bits.
  var ALT = 1, CTRL = 2, SHIFT = 4, META = 8;

  function post(kind, dialog, a, b, c) {
    queue.push([kind, dialog, a, b, c]);
    if (wake) { var w = wake; wake = null; w(); }
  }

  function el(tag, cls, parent) {
    var e = document.createElement(tag);
    if (cls) e.className = cls;
    if (parent) parent.appendChild(e);
    return e;
  }

  // A caption with '&' marks shown as Windows shows them: the marked letter underlined, "&&" as '&'.
  function setCaption(node, text, noPrefix) {
    node.textContent = '';
    if (noPrefix) { node.textContent = text; return; }
    var plain = '';
    for (var i = 0; i < text.length; ++i) {
      var ch = text[i];
      if (ch === '&' && i + 1 < text.length) {
        ++i;
        if (text[i] === '&') { plain += '&'; continue; }
        node.appendChild(document.createTextNode(plain));
        plain = '';
        el('u', null, node).textContent = text[i];
        continue;
      }
      plain += ch;
    }
    node.appendChild(document.createTextNode(plain));
  }

  function handleOf(node) {
    for (; node; node = node.parentNode) {
      if (node.qmHandle) return node.qmHandle;
    }
    return 0;
  }

  function dialogOf(node) {
    for (; node; node = node.parentNode) {
      if (node.qmDialog) return node.qmDialog;
    }
    return 0;
  }

  function topDialog() {
    var all = document.querySelectorAll('.qm-dialog');
    return all.length ? all[all.length - 1] : null;
  }

  function modifiers(e) {
    return (e.altKey ? ALT : 0) | (e.ctrlKey ? CTRL : 0) | (e.shiftKey ? SHIFT : 0) | (e.metaKey ? META : 0);
  }

  // The keys the dialog manager claims; the C++ side decides what each does.
  function onKeyDown(e) {
    if (modalDepth > 0 || e.isComposing) return;
    var dialog = topDialog();
    if (!dialog || dialog.qmEnded) return;
    var target = document.activeElement;
    // Keys typed on the page's own controls beside the dialog are theirs, and so are those in an open list.
    if (target && target !== document.body && !dialog.contains(target)) return;
    if (target && target.closest && target.closest('.qm-combo-list')) return;
    var control = target && dialog.contains(target) ? handleOf(target) : 0;
    var kind = target && target.qmKind;
    var mods = modifiers(e);
    var key = e.key;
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
    post(KEY, dialog.qmDialog, control, code, mods);
  }

  // Ctrl+V with no edit focused: the pasted text runs Quick.
  function onPaste(e) {
    if (modalDepth > 0) return;
    var target = e.target;
    if (target && (target.tagName === 'TEXTAREA' || (target.tagName === 'INPUT' && target.type === 'text'))) return;
    var dialog = topDialog();
    if (!dialog || dialog.qmEnded || dialog.tagName === 'DIALOG') return;
    e.preventDefault();
    pagePaste = e.clipboardData ? e.clipboardData.getData('text/plain') : '';
    post(PAGE_PASTE, dialog.qmDialog, 0, 0, 0);
  }

  // A screen narrower than the dialog, or one worked by touch, gets the dialog in one column of rows.
  function fitLayout() {
    var main = document.querySelector('.qm-main');
    if (!main) return;
    var width = parseFloat(main.style.getPropertyValue('--w')) || 0;
    var coarse = window.matchMedia && matchMedia('(pointer: coarse)').matches;
    document.body.classList.toggle('qm-narrow', coarse || document.documentElement.clientWidth < width + 16);
  }
  window.addEventListener('resize', fitLayout);

  document.addEventListener('keydown', onKeyDown, true);
  document.addEventListener('paste', onPaste);
  // Until the player first presses a key or touches the page, the program's own focus (Quick's, at the
  // start) does not scroll: a phone shows the dialog from its title, not from its row of buttons.
  var playerActed = false;
  function onPlayerAct() { playerActed = true; }
  document.addEventListener('keydown', onPlayerAct, true);
  document.addEventListener('pointerdown', onPlayerAct, true);

  function frame(handle, caption, width, height, owned, sysMenu, minimizeBox, closeBox) {
    var dialog;
    if (owned) {
      dialog = el('dialog', 'qm-dialog qm-owned', document.body);
      dialog.addEventListener('cancel', function (e) { e.preventDefault(); });
    } else {
      dialog = el('section', 'qm-dialog qm-main', document.getElementById('qm-desk') || document.body);
    }
    dialog.qmDialog = handle;
    dialog.qmHandle = handle;
    if (!owned) document.title = caption;
    dialog.setAttribute('role', 'dialog');
    dialog.setAttribute('aria-labelledby', 'qm-title-' + handle);
    dialog.style.setProperty('--w', width + 'px');
    dialog.style.setProperty('--h', height + 'px');
    var bar = el('div', 'qm-titlebar', dialog);
    if (sysMenu) {
      var menu = el('button', 'qm-menu-button', bar);
      menu.type = 'button';
      menu.tabIndex = -1;
      menu.setAttribute('aria-label', 'Window menu');
      menu.setAttribute('aria-haspopup', 'menu');
      el('span', 'qm-icon', menu);
      menu.addEventListener('click', function (e) {
        var r = menu.getBoundingClientRect();
        post(MENU, handle, Math.round(r.left), Math.round(r.bottom), 0);
        e.preventDefault();
      });
    }
    var title = el('h1', 'qm-title', bar);
    title.id = 'qm-title-' + handle;
    title.textContent = caption;
    if (minimizeBox) {
      var min = el('button', 'qm-min', bar);
      min.type = 'button';
      min.tabIndex = -1;
      min.setAttribute('aria-label', 'Minimize');
      min.textContent = '\u2013';
      min.addEventListener('click', function () { post(SYSCOMMAND, handle, 0xF020, 0, 0); });
    }
    if (closeBox) {
      var close = el('button', 'qm-close', bar);
      close.type = 'button';
      close.tabIndex = -1;
      close.setAttribute('aria-label', 'Close');
      close.textContent = '\u00d7';
      close.addEventListener('click', function () { post(SYSCOMMAND, handle, 0xF060, 0, 0); });
    }
    var client = el('div', 'qm-client', dialog);
    client.addEventListener('contextmenu', function (e) {
      if (e.target !== client) return;
      e.preventDefault();
      post(MENU, handle, e.clientX, e.clientY, 0);
    });
    dialog.qmClient = client;
    windows.set(handle, dialog);
  }

  var api = {
    windows: windows,
    setCaption: setCaption,

    // Waits for the next event of the page; fills the five numbers and returns its kind.
    next: function () {
      if (queue.length) return Promise.resolve(queue.shift());
      return new Promise(function (resolve) { wake = function () { resolve(queue.shift()); }; });
    },

    lines: function (joined) { return joined.split('\n').filter(function (s) { return s.length; }); },

    // The window menu's items as page_bridge.cpp writes them: kind, command and text on each line.
    menuItems: function (joined) {
      return api.lines(joined).map(function (line) {
        var parts = line.split('\x01');
        return {separator: parts[0] === 's', offered: parts[0] === 'o', id: Number(parts[1]), text: parts[2] || ''};
      });
    },

    pageName: function () {
      var file = decodeURIComponent((location.pathname || '').split('/').pop() || '');
      return file.replace(/\.[^.]*$/, '');
    },

    // Whether the program waits for the page with nothing left to take: for tests that wait for it.
    idle: function () { return queue.length === 0 && wake !== null && modalDepth === 0; },

    takePagePaste: function () { var t = pagePaste; pagePaste = null; return t; },

    baseUnits: function () {
      var probe = el('div', 'qm-dialog qm-probe', document.body);
      var span = el('span', null, probe);
      span.textContent = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz';
      var width = span.getBoundingClientRect().width;
      span.textContent = 'Xg';
      var height = span.getBoundingClientRect().height;
      probe.remove();
      return [Math.round((width + 26) / 52) || 6, Math.round(height) || 13];
    },

    dialog: frame,

    show: function (handle) {
      var d = windows.get(handle);
      if (d.tagName === 'DIALOG') d.showModal();
      d.classList.add('qm-shown');
      if (d.classList.contains('qm-main')) {
        fitLayout();
        document.body.classList.remove('qm-loading');
        document.body.classList.add('qm-running');
        document.body.dataset.ready = '1';
        if (window.performance && performance.mark) performance.mark('qm-ready');
      }
    },

    destroyDialog: function (handle) {
      var d = windows.get(handle);
      if (!d) return;
      d.qmEnded = true;
      if (d.tagName === 'DIALOG' && d.open) d.close();
      d.querySelectorAll('*').forEach(function (node) { if (node.qmHandle) windows.delete(node.qmHandle); });
      windows.delete(handle);
      d.remove();
    },

    // kind: 'button', 'check', 'edit', 'static', 'combo'; row/col: the place in the narrow layout.
    control: function (dialogHandle, handle, kind, text, x, y, w, h, tabStop, visible, align, row, col,
                       isDefault, noPrefix) {
      var dialog = windows.get(dialogHandle);
      var client = dialog.qmClient;
      var node, focusable;
      if (kind === 'button') {
        node = el('button', 'qm-button', client);
        node.type = 'button';
        if (isDefault) node.classList.add('qm-default');
        setCaption(node, text, false);
        node.addEventListener('click', function () { post(COMMAND, dialogHandle, handle, 0, 0); });
        focusable = node;
      } else if (kind === 'check') {
        node = el('label', 'qm-check', client);
        var box = el('input', null, node);
        box.type = 'checkbox';
        box.id = 'qm-' + handle;
        var label = el('span', 'qm-check-text', node);
        label.id = 'qm-caption-' + handle;
        setCaption(label, text, false);
        box.addEventListener('click', function () { post(COMMAND, dialogHandle, handle, 0, 0); });
        node.qmInput = box;
        focusable = box;
      } else if (kind === 'edit') {
        node = el('input', 'qm-edit', client);
        node.type = 'text';
        node.spellcheck = false;
        node.autocomplete = 'off';
        node.value = text;
        node.addEventListener('input', function () { post(COMMAND, dialogHandle, handle, 0x0300, 0); });
        focusable = node;
      } else if (kind === 'combo') {
        node = api.combo(dialogHandle, handle, client);
        focusable = node.qmInput;
      } else {
        node = el('span', 'qm-static', client);
        node.style.textAlign = align;
        node.style.justifyContent = align === 'center' ? 'center' : align === 'right' ? 'flex-end' : 'flex-start';
        setCaption(node, text, noPrefix);
      }
      node.qmHandle = handle;
      node.qmKind = kind;
      node.qmText = text;
      node.qmNoPrefix = noPrefix;
      if (focusable && focusable !== node) { focusable.qmHandle = handle; focusable.qmKind = kind; }
      if (focusable) focusable.tabIndex = tabStop ? 0 : -1;
      node.style.setProperty('--x', x + 'px');
      node.style.setProperty('--y', y + 'px');
      node.style.setProperty('--cw', w + 'px');
      node.style.setProperty('--ch', h + 'px');
      node.style.setProperty('--row', String(row));
      node.style.setProperty('--col', String(col));
      if (!visible) node.hidden = true;
      windows.set(handle, node);
    },

    // A drop-down list of our own: the player's choice of an item is a notification even when it is the
    // item already chosen, which a <select> does not tell.
    combo: function (dialogHandle, handle, client) {
      var node = el('div', 'qm-combo', client);
      var button = el('button', 'qm-combo-button', node);
      button.type = 'button';
      button.setAttribute('role', 'combobox');
      button.setAttribute('aria-haspopup', 'listbox');
      button.setAttribute('aria-expanded', 'false');
      var list = el('ul', 'qm-combo-list', node);
      list.setAttribute('role', 'listbox');
      list.id = 'qm-list-' + handle;
      list.hidden = true;
      button.setAttribute('aria-controls', list.id);
      node.qmItems = [];
      node.qmSelection = -1;
      node.qmInput = button;
      function show() {
        button.textContent = node.qmSelection >= 0 ? node.qmItems[node.qmSelection] : '';
        Array.prototype.forEach.call(list.children, function (li, i) {
          li.setAttribute('aria-selected', i === node.qmSelection ? 'true' : 'false');
        });
      }
      function choose(index) {
        node.qmSelection = index;
        show();
        post(COMMAND, dialogHandle, handle, 1, 0);
      }
      function close() {
        list.hidden = true;
        button.setAttribute('aria-expanded', 'false');
        node.classList.remove('qm-open');
      }
      function open() {
        list.hidden = false;
        node.classList.add('qm-open');
        button.setAttribute('aria-expanded', 'true');
        var current = list.children[Math.max(node.qmSelection, 0)];
        if (current) current.focus();
      }
      node.qmRender = function () {
        list.textContent = '';
        node.qmItems.forEach(function (text, i) {
          var li = el('li', null, list);
          li.setAttribute('role', 'option');
          li.tabIndex = -1;
          li.textContent = text;
          li.addEventListener('click', function () { close(); button.focus(); choose(i); });
          li.addEventListener('keydown', function (e) {
            var n = list.children.length;
            if (e.key === 'ArrowDown') list.children[Math.min(i + 1, n - 1)].focus();
            else if (e.key === 'ArrowUp') list.children[Math.max(i - 1, 0)].focus();
            else if (e.key === 'Home') list.children[0].focus();
            else if (e.key === 'End') list.children[n - 1].focus();
            else if (e.key === 'Enter' || e.key === ' ') { close(); button.focus(); choose(i); }
            else if (e.key === 'Escape' || e.key === 'Tab') { close(); button.focus(); }
            else return;
            e.preventDefault();
            e.stopPropagation();
          });
        });
        show();
      };
      node.qmShow = show;
      button.addEventListener('click', function () { if (list.hidden) open(); else close(); });
      button.addEventListener('keydown', function (e) {
        var n = node.qmItems.length;
        if ((e.altKey && (e.key === 'ArrowDown' || e.key === 'ArrowUp')) || e.key === 'F4') {
          open();
        } else if (!e.altKey && (e.key === 'ArrowDown' || e.key === 'ArrowRight') && n) {
          choose(Math.min(node.qmSelection + 1, n - 1));
        } else if (!e.altKey && (e.key === 'ArrowUp' || e.key === 'ArrowLeft') && n) {
          choose(Math.max(node.qmSelection - 1, 0));
        } else if (e.key === 'Home' && n) {
          choose(0);
        } else if (e.key === 'End' && n) {
          choose(n - 1);
        } else {
          return;
        }
        e.preventDefault();
        e.stopPropagation();
      });
      node.addEventListener('focusout', function (e) {
        if (!node.contains(e.relatedTarget)) close();
      });
      return node;
    },

    playerActed: function () { return playerActed; },

    focusable: function (handle) {
      var node = windows.get(handle);
      if (!node) return null;
      return node.qmInput || (node.qmKind ? node : null);
    },

    // The window menu: the items with whether each is offered; resolves with the chosen command, or 0.
    menu: function (dialogHandle, items, x, y) {
      modalDepth++;
      return new Promise(function (resolve) {
        var back = el('div', 'qm-menu-backdrop', document.querySelector('dialog[open]:last-of-type') ||
                                                document.body);
        var menu = el('div', 'qm-menu', back);
        menu.setAttribute('role', 'menu');
        if (x < 0) {
          // From the keyboard: under the dialog's menu button.
          var anchor = windows.get(dialogHandle).querySelector('.qm-menu-button') || windows.get(dialogHandle);
          var r = anchor.getBoundingClientRect();
          x = Math.round(r.left);
          y = Math.round(r.bottom);
        }
        menu.style.left = Math.max(0, Math.min(x, window.innerWidth - 200)) + 'px';
        menu.style.top = Math.max(0, y) + 'px';
        var entries = [];
        var previous = document.activeElement;
        function done(id) {
          back.remove();
          modalDepth--;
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
          var i = entries.indexOf(document.activeElement);
          if (e.key === 'Escape' || (e.key === 'F10' && e.shiftKey) || e.key === 'ContextMenu') done(0);
          else if (e.key === 'ArrowDown') entries[(i + 1) % entries.length].focus();
          else if (e.key === 'ArrowUp') entries[(i - 1 + entries.length) % entries.length].focus();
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
        (entries.find(function (entry) { return !entry.classList.contains('qm-greyed'); }) ||
         entries[0]).focus();
      });
    },

    // A modal message box: caption, text, OK (and Cancel); resolves with 1 (IDOK) or 2 (IDCANCEL).
    messageBox: function (text, caption, okCancel, error) {
      modalDepth++;
      return new Promise(function (resolve) {
        var box = el('dialog', 'qm-box', document.body);
        box.setAttribute('aria-labelledby', 'qm-box-title');
        box.setAttribute('aria-describedby', 'qm-box-text');
        var bar = el('div', 'qm-titlebar', box);
        var title = el('h2', 'qm-title', bar);
        title.id = 'qm-box-title';
        title.textContent = caption;
        var body = el('div', 'qm-box-body', box);
        if (error) el('span', 'qm-box-error', body).setAttribute('aria-hidden', 'true');
        var message = el('div', 'qm-box-text', body);
        message.id = 'qm-box-text';
        message.textContent = text;
        var buttons = el('div', 'qm-box-buttons', box);
        var previous = document.activeElement;
        function done(answer) {
          box.close();
          box.remove();
          modalDepth--;
          if (previous && previous.focus && document.contains(previous)) previous.focus();
          resolve(answer);
        }
        var ok = el('button', 'qm-button qm-default', buttons);
        ok.type = 'button';
        ok.textContent = 'OK';
        ok.addEventListener('click', function () { done(1); });
        var cancel = null;
        if (okCancel) {
          cancel = el('button', 'qm-button', buttons);
          cancel.type = 'button';
          cancel.textContent = 'Cancel';
          cancel.addEventListener('click', function () { done(2); });
        }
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
    },

    // The clipboard's text: the browser's where it lets the page read it, else what the player pastes into
    // a small box (Ctrl+V, or Paste from a long press); Cancel there gives no text.
    readClipboard: function () {
      var read = navigator.clipboard && navigator.clipboard.readText ?
          navigator.clipboard.readText() : Promise.reject(new Error('no clipboard'));
      return read.catch(function () { return api.pasteBox(); });
    },

    pasteBox: function () {
      modalDepth++;
      return new Promise(function (resolve) {
        var box = el('dialog', 'qm-box qm-paste-box', document.body);
        box.setAttribute('aria-labelledby', 'qm-paste-title');
        var bar = el('div', 'qm-titlebar', box);
        var title = el('h2', 'qm-title', bar);
        title.id = 'qm-paste-title';
        title.textContent = 'Paste the report';
        var text = el('p', 'qm-box-text', box);
        text.textContent = 'The browser lets Quillmark read the clipboard only from a paste. Press Ctrl+V ' +
            '(\u2318V on a Mac), or long-press the field below and choose Paste.';
        var target = el('textarea', 'qm-paste-target', box);
        target.setAttribute('aria-label', 'Paste here');
        target.rows = 2;
        var buttons = el('div', 'qm-box-buttons', box);
        var cancel = el('button', 'qm-button', buttons);
        cancel.type = 'button';
        cancel.textContent = 'Cancel';
        var previous = document.activeElement;
        function done(value) {
          box.close();
          box.remove();
          modalDepth--;
          if (previous && previous.focus && document.contains(previous)) previous.focus();
          resolve(value);
        }
        box.addEventListener('paste', function (e) {
          e.preventDefault();
          done(e.clipboardData ? e.clipboardData.getData('text/plain') : '');
        });
        cancel.addEventListener('click', function () { done(''); });
        box.addEventListener('cancel', function (e) { e.preventDefault(); done(''); });
        box.showModal();
        target.focus();
      });
    },

    // Puts the text on the clipboard; called inside the click or key press that confirmed it.
    writeClipboard: function (text) {
      function fallback() {
        var area = el('textarea', 'qm-copy-source', document.querySelector('dialog[open]') || document.body);
        area.value = text;
        area.select();
        try { document.execCommand('copy'); } catch (e) { /* nothing more to try */ }
        area.remove();
      }
      if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(text).catch(fallback);
      } else {
        fallback();
      }
    },

    // An icon's pixels (RGBA) as the dialog's title-bar icon (mode 0), the page's icon (1), or drawn at x, y
    // on a minimised dialog (2). The first two wait until the dialog is on the screen: encoding them is
    // no part of showing it.
    icon: function (handle, width, height, pixels, mode, x, y) {
      function draw() {
        var canvas = document.createElement('canvas');
        canvas.width = width;
        canvas.height = height;
        var context = canvas.getContext('2d');
        var image = context.createImageData(width, height);
        image.data.set(pixels);
        context.putImageData(image, 0, 0);
        if (mode === 2) {
          var d = windows.get(handle);
          var target = d && d.querySelector('canvas.qm-iconic-canvas');
          if (target) target.getContext('2d').drawImage(canvas, x, y);
          return;
        }
        var url = canvas.toDataURL('image/png');
        if (mode === 0) {
          // The dialog's, and the page's own for the dialogs that set none (the About box).
          var dialog = windows.get(handle);
          if (dialog) dialog.style.setProperty('--icon', 'url(' + url + ')');
          var root = document.documentElement.style;
          if (!root.getPropertyValue('--icon')) root.setProperty('--icon', 'url(' + url + ')');
          return;
        }
        var link = document.querySelector('link[rel="icon"]') || el('link', null, document.head);
        link.rel = 'icon';
        link.href = url;
      }
      if (mode === 2) draw();
      else setTimeout(draw, 0);
    },

    setText: function (handle, text) {
      var node = windows.get(handle);
      if (!node) return;
      if (node.qmDialog) {
        node.querySelector('.qm-title').textContent = text;
        if (node.classList.contains('qm-main')) document.title = text;
        return;
      }
      node.qmText = text;
      if (node.qmKind === 'edit') node.value = text;
      else if (node.qmKind === 'check') setCaption(node.querySelector('.qm-check-text'), text, false);
      else if (node.qmKind === 'button') setCaption(node, text, false);
      else if (node.qmKind === 'static') setCaption(node, text, node.qmNoPrefix);
    },

    getText: function (handle) {
      var node = windows.get(handle);
      if (!node) return '';
      if (node.qmDialog) return node.querySelector('.qm-title').textContent;
      if (node.qmKind === 'edit') return node.value;
      if (node.qmKind === 'combo') return node.qmSelection >= 0 ? node.qmItems[node.qmSelection] : '';
      return node.qmText || '';
    },

    // A control's accessible name and description, from the caption that names it; a statistic's value is
    // a read-only field that reads as its figure.
    setName: function (handle, name, description) {
      var node = api.focusable(handle);
      if (!node) return;
      if (node.qmKind === 'static') {
        node.setAttribute('role', 'textbox');
        node.setAttribute('aria-readonly', 'true');
      }
      node.setAttribute('aria-label', name);
      if (description) node.setAttribute('aria-description', description);
    },

    restore: function (handle) { post(SYSCOMMAND, handle, 0xF120, 0, 0); },

    // The main dialog has ended, as the program does on the desktop: the page says so.
    ended: function () {
      document.body.classList.remove('qm-running');
      document.body.classList.add('qm-ended');
    },

    plain: function () {
      var box = document.getElementById('qm-plain');
      if (box) return box.checked;
      try { return localStorage.getItem('quillmark.plain') === '1'; } catch (e) { return false; }
    },
  };

  // The page's own setting beside the dialog: the summary with or without the code page 437 step.
  document.addEventListener('DOMContentLoaded', function () {
    var box = document.getElementById('qm-plain');
    if (!box) return;
    try { box.checked = localStorage.getItem('quillmark.plain') === '1'; } catch (e) { box.checked = false; }
    box.addEventListener('change', function () {
      try { localStorage.setItem('quillmark.plain', box.checked ? '1' : '0'); } catch (e) { /* private */ }
    });
  });

  return api;
})();
