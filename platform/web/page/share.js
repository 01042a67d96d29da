// A report shared to the page: the installed app's share target opens it as index.html?text=... (with
// title and url beside it), and a link or bookmark may do the same. The shared text is Quick's paste once
// the program is ready: its preview, whose OK puts the summary on the clipboard (the tap on OK is the
// gesture a browser asks for before a page may write it), or the error box of a text that is no report.
// The parameters leave the address as soon as they are read, so that a reload runs nothing again.
/* eslint-env browser */
/* global QM */
(function () {
  'use strict';
  var names = ['text', 'url', 'title'];
  var params = new URLSearchParams(typeof location === 'object' && location.search || '');
  if (!names.some(function (name) { return params.has(name); })) return;
  // Android puts a selected text in text; some apps send it as the url or the title instead.
  var shared = '';
  names.forEach(function (name) {
    if (!shared) shared = params.get(name) || '';
    params.delete(name);
  });
  try {
    var rest = params.toString();
    history.replaceState(history.state, '', location.pathname + (rest ? '?' + rest : '') + location.hash);
  } catch (e) { /* an address that cannot change (some browsers' file:// pages) */ }
  if (shared) QM.whenReady(function () { QM.quickPaste(shared); });
})();
