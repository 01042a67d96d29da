// The page's glue: the dialogs and their controls as HTML elements, placed as the template places them
// or, on a phone or a narrow window, in one column of rows; their texts, names and icons.
/* eslint-env browser */
(function (QM) {
  'use strict';
  var el = QM.el, setCaption = QM.setCaption, windows = QM.windows;

  // A screen narrower than the dialog, or one worked by touch, gets the dialog in one column of rows.
  function fitLayout() {
    var main = document.querySelector('.qm-main');
    if (!main) return;
    var width = parseFloat(main.style.getPropertyValue('--w')) || 0;
    var coarse = window.matchMedia && matchMedia('(pointer: coarse)').matches;
    document.body.classList.toggle('qm-narrow', coarse || document.documentElement.clientWidth < width + 16);
  }
  window.addEventListener('resize', fitLayout);

  QM.narrow = function () { return document.body.classList.contains('qm-narrow'); };

  // Where the screen ends for a list or menu that opens: above the command bar of the one-column layout
  // and above an on-screen keyboard.
  QM.screenBottom = function () {
    var bottom = window.visualViewport ? visualViewport.offsetTop + visualViewport.height : window.innerHeight;
    var command = QM.narrow() && document.querySelector('.qm-main .qm-command');
    if (command) bottom = Math.min(bottom, command.getBoundingClientRect().top - 8);
    return bottom;
  };

  // In the one-column layout the main dialog's push buttons stand in the command bar in their tab order,
  // the first (Quick) twice as wide as the others: a slot and a span each, in units of the bar.
  function placeCommands(dialog) {
    var buttons = dialog.qmClient.querySelectorAll(':scope > .qm-button:not([hidden])');
    dialog.style.setProperty('--commands', String(buttons.length));
    Array.prototype.forEach.call(buttons, function (button, i) {
      button.classList.add('qm-command');
      button.classList.toggle('qm-first-command', i === 0);
      button.style.setProperty('--slot', String(i === 0 ? 0 : i + 1));
      button.style.setProperty('--span', i === 0 ? '2' : '1');
    });
  }

  // A dialog's fields in the order of the one-column layout's rows, the order in which an on-screen
  // keyboard's Enter goes through them (events.js); each but the last says "next" on that key.
  function fields(dialog) {
    var all = dialog.qmClient.querySelectorAll(':scope > .qm-edit:not([hidden])');
    return Array.prototype.filter.call(all, function (field) { return field.tabIndex >= 0; }).sort(function (a, b) {
      return Number(a.style.getPropertyValue('--row')) - Number(b.style.getPropertyValue('--row'));
    });
  }
  QM.nextField = function (field) {
    var dialog = QM.topDialog();
    var order = dialog ? fields(dialog) : [];
    return order[order.indexOf(field) + 1] || null;
  };
  function markFields(dialog) {
    fields(dialog).forEach(function (field, i, order) {
      field.enterKeyHint = i + 1 < order.length ? 'next' : 'done';
    });
  }

  QM.baseUnits = function () {
    var probe = el('div', 'qm-dialog qm-probe', document.body);
    var span = el('span', null, probe);
    span.textContent = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz';
    var width = span.getBoundingClientRect().width;
    span.textContent = 'Xg';
    var height = span.getBoundingClientRect().height;
    probe.remove();
    return [Math.round((width + 26) / 52) || 6, Math.round(height) || 13];
  };

  QM.dialog = function (handle, caption, width, height, owned, sysMenu, minimizeBox, closeBox) {
    var post = QM.post;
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
    // The title bar's buttons take no focus, as a window's frame does not.
    function barButton(cls, label, onClick) {
      var button = el('button', cls, bar);
      button.type = 'button';
      button.tabIndex = -1;
      button.setAttribute('aria-label', label);
      button.addEventListener('click', onClick);
      return button;
    }
    if (sysMenu) {
      var menu = barButton('qm-menu-button', 'Window menu', function (e) {
        var r = menu.getBoundingClientRect();
        post(QM.MENU, handle, Math.round(r.left), Math.round(r.bottom), 0);
        e.preventDefault();
      });
      menu.setAttribute('aria-haspopup', 'menu');
      el('span', 'qm-icon', menu);
    }
    var title = el('h1', 'qm-title', bar);
    title.id = 'qm-title-' + handle;
    title.textContent = caption;
    if (minimizeBox) {
      barButton('qm-min', 'Minimize', function () { post(QM.SYSCOMMAND, handle, 0xF020, 0, 0); }).textContent = '\u2013';
    }
    if (closeBox) {
      barButton('qm-close', 'Close', function () { post(QM.SYSCOMMAND, handle, 0xF060, 0, 0); }).textContent = '\u00d7';
    }
    var client = el('div', 'qm-client', dialog);
    client.addEventListener('contextmenu', function (e) {
      if (e.target !== client) return;
      e.preventDefault();
      post(QM.MENU, handle, e.clientX, e.clientY, 0);
    });
    dialog.qmClient = client;
    windows.set(handle, dialog);
  };

  // A dialog laid out for the screen as it is shown: its fields, and the main dialog's command bar.
  QM.layOut = function (d) {
    markFields(d);
    if (d.classList.contains('qm-main')) {
      placeCommands(d);
      fitLayout();
    }
  };

  QM.show = function (handle) {
    var d = windows.get(handle);
    if (d.tagName === 'DIALOG') d.showModal();
    d.classList.add('qm-shown');
    QM.layOut(d);
    if (d.classList.contains('qm-main')) {
      document.body.classList.remove('qm-loading');
      document.body.classList.add('qm-running');
      document.body.dataset.ready = '1';
      if (window.performance && performance.mark) performance.mark('qm-ready');
    }
  };

  QM.destroyDialog = function (handle) {
    var d = windows.get(handle);
    if (!d) return;
    d.qmEnded = true;
    if (d.tagName === 'DIALOG' && d.open) d.close();
    d.querySelectorAll('*').forEach(function (node) { if (node.qmHandle) windows.delete(node.qmHandle); });
    windows.delete(handle);
    d.remove();
  };

  // kind: 'button', 'check', 'edit', 'static', 'combo'; row/col: the place in the narrow layout.
  QM.control = function (dialogHandle, handle, kind, text, x, y, w, h, tabStop, visible, align, row, col,
                         isDefault, noPrefix) {
    var post = QM.post;
    var dialog = windows.get(dialogHandle);
    var client = dialog.qmClient;
    var node, focusable;
    if (kind === 'button') {
      node = el('button', 'qm-button', client);
      node.type = 'button';
      if (isDefault) node.classList.add('qm-default');
      setCaption(node, text, false);
      node.addEventListener('click', function () { post(QM.COMMAND, dialogHandle, handle, 0, 0); });
      focusable = node;
    } else if (kind === 'check') {
      node = el('label', 'qm-check', client);
      var box = el('input', null, node);
      box.type = 'checkbox';
      box.id = 'qm-' + handle;
      var label = el('span', 'qm-check-text', node);
      label.id = 'qm-caption-' + handle;
      setCaption(label, text, false);
      box.addEventListener('click', function () { post(QM.COMMAND, dialogHandle, handle, 0, 0); });
      node.qmInput = box;
      focusable = box;
    } else if (kind === 'edit') {
      node = el('input', 'qm-edit', client);
      node.type = 'text';
      node.spellcheck = false;
      node.autocomplete = 'off';
      node.value = text;
      node.addEventListener('input', function () { post(QM.COMMAND, dialogHandle, handle, 0x0300, 0); });
      focusable = node;
    } else if (kind === 'combo') {
      node = combo(dialogHandle, handle, client);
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
  };

  // A drop-down list of our own: the player's choice of an item is a notification even when it is the
  // item already chosen, which a <select> does not tell.
  function combo(dialogHandle, handle, client) {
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
    // A letter typed on the list chooses the next item that begins with it, after the current one and round
    // to the first, as a drop-down list of the desktop does; -1 when none does.
    function byLetter(e, from) {
      if (e.key.length !== 1 || e.altKey || e.ctrlKey || e.metaKey || !/\S/.test(e.key)) return -1;
      var letter = e.key.toLowerCase(), n = node.qmItems.length;
      for (var k = 1; k <= n; ++k) {
        var i = (from + k) % n;
        if (node.qmItems[i].charAt(0).toLowerCase() === letter) return i;
      }
      return -1;
    }
    function choose(index) {
      node.qmSelection = index;
      show();
      QM.post(QM.COMMAND, dialogHandle, handle, 1, 0);
    }
    function close() {
      list.hidden = true;
      button.setAttribute('aria-expanded', 'false');
      node.classList.remove('qm-open');
    }
    // The list opens at its field, below it or above it where there is more room, never past the screen's
    // edges; it scrolls itself when the room is short, and opening it scrolls nothing else.
    function place() {
      list.style.maxHeight = '';
      var r = button.getBoundingClientRect();
      var top = window.visualViewport ? visualViewport.offsetTop : 0;
      var below = QM.screenBottom() - r.bottom - 2, above = r.top - top - 2;
      var up = list.offsetHeight > below && above > below;
      list.classList.toggle('qm-up', up);
      list.style.maxHeight = Math.max(0, Math.floor(Math.min(list.offsetHeight, up ? above : below))) + 'px';
    }
    function open() {
      list.hidden = false;
      node.classList.add('qm-open');
      button.setAttribute('aria-expanded', 'true');
      place();
      var current = list.children[Math.max(node.qmSelection, 0)];
      if (current) {
        current.focus({preventScroll: true});
        list.scrollTop = Math.max(0, current.offsetTop - (list.clientHeight - current.offsetHeight) / 2);
      }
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
          var n = list.children.length, lettered = byLetter(e, i);
          if (e.key === 'ArrowDown') list.children[Math.min(i + 1, n - 1)].focus();
          else if (e.key === 'ArrowUp') list.children[Math.max(i - 1, 0)].focus();
          else if (e.key === 'Home') list.children[0].focus();
          else if (e.key === 'End') list.children[n - 1].focus();
          else if (e.key === 'Enter' || e.key === ' ') { close(); button.focus(); choose(i); }
          else if (e.key === 'Escape' || e.key === 'Tab') { close(); button.focus(); }
          else if (lettered >= 0) list.children[lettered].focus();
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
      var n = node.qmItems.length, lettered = byLetter(e, node.qmSelection);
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
      } else if (lettered >= 0) {
        choose(lettered);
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
  }

  QM.focusable = function (handle) {
    var node = windows.get(handle);
    if (!node) return null;
    return node.qmInput || (node.qmKind ? node : null);
  };

  // An icon's pixels (RGBA) as the dialog's title-bar icon (mode 0), the page's icon (1), or drawn at x, y
  // on a minimised dialog (2). The first two wait until the dialog is on the screen: encoding them is
  // no part of showing it.
  QM.icon = function (handle, width, height, pixels, mode, x, y) {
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
  };

  QM.setText = function (handle, text) {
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
  };

  QM.getText = function (handle) {
    var node = windows.get(handle);
    if (!node) return '';
    if (node.qmDialog) return node.querySelector('.qm-title').textContent;
    if (node.qmKind === 'edit') return node.value;
    if (node.qmKind === 'combo') return node.qmSelection >= 0 ? node.qmItems[node.qmSelection] : '';
    return node.qmText || '';
  };

  // A control's accessible name and description, from the caption that names it; a statistic's value is
  // a read-only field that reads as its figure.
  QM.setName = function (handle, name, description) {
    var node = QM.focusable(handle);
    if (!node) return;
    if (node.qmKind === 'static') {
      node.setAttribute('role', 'textbox');
      node.setAttribute('aria-readonly', 'true');
    }
    node.setAttribute('aria-label', name);
    if (description) node.setAttribute('aria-description', description);
  };

  // The main dialog has ended, as the program does on the desktop: the page says so.
  QM.ended = function () {
    document.body.classList.remove('qm-running');
    document.body.classList.add('qm-ended');
  };
})(QM);
