// The page's glue, first part: the QM object that platform/web/page_bridge.cpp calls, the queue of the
// browser's events that the C++ modal loop waits on, and the small helpers the other parts share
// (layout.js, boxes.js, clipboard.js, events.js add their calls to QM). The glue decides nothing about
// the dialog: every click, change and key the dialog manager claims goes to the C++ side, which turns it
// into the dialog's messages.
/* eslint-env browser */
var QM = (function () {
  'use strict';
  var queue = [];
  var wake = null;
  var modalDepth = 0;  // boxes of ours open over the dialogs (message boxes, menus, the paste box)

  function el(tag, cls, parent) {
    var e = document.createElement(tag);
    if (cls) e.className = cls;
    if (parent) parent.appendChild(e);
    return e;
  }

  var api = {
    windows: new Map(),  // handle -> element

    // Event kinds, as platform/web/page_bridge.h reads them.
    COMMAND: 1, KEY: 2, SYSCOMMAND: 3, PAGE_PASTE: 4, MENU: 5,

    // Handles that stand for others: the first frame's, whose elements the program's dialog takes over
    // (start.js), so that what their listeners post names the program's dialog and controls.
    aliases: new Map(),

    post: function (kind, dialog, a, b, c) {
      var aliases = api.aliases, control = kind === api.COMMAND || kind === api.KEY;
      queue.push([kind, aliases.get(dialog) || dialog, (control && aliases.get(a)) || a, b, c]);
      if (wake) { var w = wake; wake = null; w(); }
    },

    // Waits for the next event of the page; fills the five numbers and returns its kind.
    next: function () {
      if (queue.length) return Promise.resolve(queue.shift());
      return new Promise(function (resolve) { wake = function () { resolve(queue.shift()); }; });
    },

    // A box of ours opens or closes over the dialogs; while one is open the dialog's keys are its own.
    modalOpened: function () { modalDepth++; },
    modalClosed: function () { modalDepth--; },
    inModal: function () { return modalDepth > 0; },

    // Whether the program has taken every event so far and waits for the player, in its loop or a box.
    settled: function () { return queue.length === 0 && (wake !== null || modalDepth > 0); },

    // Whether the program waits for the page with nothing left to take: for tests that wait for it.
    idle: function () { return queue.length === 0 && wake !== null && modalDepth === 0; },

    el: el,

    // A caption with '&' marks shown as Windows shows them: the marked letter underlined, "&&" as '&'.
    setCaption: function (node, text, noPrefix) {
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
      // index.html is the hosted site's page, which goes by the program's own name.
      return /^index\.html?$/i.test(file) ? '' : file.replace(/\.[^.]*$/, '');
    },

    // The dialog the player works in: the last one opened.
    topDialog: function () {
      var all = document.querySelectorAll('.qm-dialog');
      return all.length ? all[all.length - 1] : null;
    },

    // The control's handle of a node inside it.
    handleOf: function (node) {
      for (; node; node = node.parentNode) {
        if (node.qmHandle) return node.qmHandle;
      }
      return 0;
    },

    restore: function (handle) { api.post(api.SYSCOMMAND, handle, 0xF120, 0, 0); },
  };
  return api;
})();
