// A build tool, run under node: starts the page's own program (its script and WebAssembly as Emscripten
// wrote them) against a stand-in for the page's QM object, and prints as JSON what the program puts on
// the page up to the moment it shows its main dialog: the dialog, each control as created, and the state
// the dialog's initialisation left them in (texts, ticks, the race list and its choice, accessible names,
// the icons). The page builds its first frame from that before its WebAssembly is compiled (start.js).
// The stand-in answers base units of 400 by 800 pixels, so that every position comes out as dialog
// units times 100, exact, and the page converts them with the base units of its own font.
//
// Usage: node record_first_frame.js PAGE.js PAGE.wasm OUT.json
'use strict';
const fs = require('fs');
const vm = require('vm');

const [script, wasm, out] = process.argv.slice(2);
if (!out) {
  process.stderr.write('usage: node record_first_frame.js PAGE.js PAGE.wasm OUT.json\n');
  process.exit(2);
}

const noop = () => {};
const stub = {addEventListener: noop, querySelector: () => null, querySelectorAll: () => [],
              getElementById: () => null, activeElement: null, body: {}, documentElement: {style: {}}};
Object.assign(globalThis, {window: globalThis, self: globalThis, document: stub,
                           location: {href: 'file:///quillmark.html'}, innerWidth: 1024, innerHeight: 768,
                           matchMedia: () => ({matches: false}), addEventListener: noop});

let dialog = null;
const controls = [];
const windows = new Map();
const icons = {};

function finish() {
  const state = controls.map((c) => {
    const s = {};
    if (c.text !== c.args[1]) s.text = c.text;
    if (c.qmInput && c.qmInput.checked) s.checked = true;
    if (c.qmItems) { s.items = c.qmItems; s.selection = c.qmSelection; }
    if (c.name) { s.name = c.name; s.description = c.description; }
    return s;
  });
  fs.writeFileSync(out, JSON.stringify({dialog: dialog.args, caption: dialog.text,
                                       controls: controls.map((c, i) => [c.args, state[i]]), icons}) + '\n');
  process.exit(0);
}

function recorder() {
  return {
    windows,
    baseUnits: () => [400, 800],
    dialog(handle, caption, ...rest) {
      const node = {text: caption, args: [caption, ...rest], getClientRects: () => []};
      if (!dialog && !rest[2]) dialog = node;  // the first unowned dialog is the main one
      windows.set(handle, node);
    },
    control(dialogHandle, handle, kind, text, ...rest) {
      const node = {kind, text, args: [kind, text, ...rest], qmItems: null, qmSelection: -1,
                    qmRender: noop, qmShow: noop, getClientRects: () => []};
      if (kind === 'check') node.qmInput = {checked: false};
      if (windows.get(dialogHandle) === dialog) controls.push(node);
      windows.set(handle, node);
    },
    setText(handle, text) { const n = windows.get(handle); if (n) n.text = text; },
    getText(handle) {
      const n = windows.get(handle);
      if (!n) return '';
      if (n.kind === 'combo') return n.qmSelection >= 0 ? n.qmItems[n.qmSelection] : '';
      return n.text || '';
    },
    setName(handle, name, description) {
      const n = windows.get(handle);
      if (n) { n.name = name; n.description = description; }
    },
    focusable: () => ({focus: noop}),
    playerActed: () => false,
    lines: (joined) => joined.split('\n').filter((s) => s.length),
    icon(handle, width, height, pixels, mode) {
      if (mode === 2) return;
      icons[mode === 1 ? 'page' : 'title'] = {width, height, rgba: Buffer.from(pixels).toString('base64')};
    },
    plain: () => false,
    pageName: () => 'quillmark',
    show(handle) { if (windows.get(handle) === dialog) setTimeout(finish, 0); },
    next: () => new Promise(noop),
    ended: noop,
  };
}

globalThis.Module = {
  instantiateWasm(imports, done) {
    WebAssembly.instantiate(fs.readFileSync(wasm), imports).then((result) => done(result.instance), (error) => {
      process.stderr.write(`record_first_frame: ${error}\n`);
      process.exit(1);
    });
    return {};
  },
};
vm.runInThisContext(fs.readFileSync(script, 'utf8'), {filename: script});
globalThis.QM = recorder();
setTimeout(() => {
  process.stderr.write('record_first_frame: the program showed no dialog\n');
  process.exit(1);
}, 20000).unref();
