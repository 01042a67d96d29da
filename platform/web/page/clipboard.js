// The page's glue: the clipboard through the browser's (the paste box, in boxes.js, where the browser lets
// the page read it only from a paste), a Ctrl+V on the page that starts Quick, and the page's Plain
// characters setting for the summary.
/* eslint-env browser */
(function (QM) {
  'use strict';
  var el = QM.el;
  var pagePaste = null;  // the text of a Ctrl+V on the page, for the Quick that it starts

  // Ctrl+V with no edit focused: the pasted text runs Quick.
  function onPaste(e) {
    if (QM.inModal()) return;
    var target = e.target;
    if (target && (target.tagName === 'TEXTAREA' || (target.tagName === 'INPUT' && target.type === 'text'))) return;
    if (QM.quickPaste(e.clipboardData ? e.clipboardData.getData('text/plain') : '')) e.preventDefault();
  }
  document.addEventListener('paste', onPaste);

  // Quick on a text the page was given (a paste, a share), unless a box or another dialog is in the way.
  QM.quickPaste = function (text) {
    var dialog = QM.topDialog();
    if (!dialog || dialog.qmEnded || dialog.tagName === 'DIALOG') return false;
    pagePaste = text;
    QM.post(QM.PAGE_PASTE, dialog.qmDialog, 0, 0, 0);
    return true;
  };

  QM.takePagePaste = function () { var t = pagePaste; pagePaste = null; return t; };

  // The clipboard's text: the browser's where it lets the page read it, else what the player pastes into
  // a small box (Ctrl+V, or Paste from a long press); Cancel there gives no text.
  QM.readClipboard = function () {
    var read = navigator.clipboard && navigator.clipboard.readText ?
        navigator.clipboard.readText() : Promise.reject(new Error('no clipboard'));
    return read.catch(function () { return QM.pasteBox(); });
  };

  // Puts the text on the clipboard; called inside the click or key press that confirmed it.
  QM.writeClipboard = function (text) {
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
  };

  // The page's own setting beside the dialog: the summary with or without the code page 437 step.
  QM.plain = function () {
    var box = document.getElementById('qm-plain');
    if (box) return box.checked;
    try { return localStorage.getItem('quillmark.plain') === '1'; } catch (e) { return false; }
  };
  document.addEventListener('DOMContentLoaded', function () {
    var box = document.getElementById('qm-plain');
    if (!box) return;
    try { box.checked = localStorage.getItem('quillmark.plain') === '1'; } catch (e) { box.checked = false; }
    box.addEventListener('change', function () {
      try { localStorage.setItem('quillmark.plain', box.checked ? '1' : '0'); } catch (e) { /* private */ }
    });
  });
})(QM);
