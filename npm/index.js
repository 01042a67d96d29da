// Quillmark's report engine for node and the browser: a Veloria province report in, its summary, fields
// and statistics out, the same as the quillmark-quick filter gives them. The engine is WebAssembly, inside
// engine.js; it is compiled and ready when this module has loaded, so the module has no top-level await
// and loads with import, with require() where node can require an ES module, and in a browser as it is.
import createEngine from './engine.js';

// The engine starts inside this call: its WebAssembly is compiled synchronously.
const engine = {};
createEngine(engine);
if (typeof engine._qm_summarize !== 'function') throw new Error('quillmark: the engine did not start');
const encoder = new TextEncoder();
const decoder = new TextDecoder();

// A text that is no report, or one report of several that is none: the engine's code and message.
export class QuillmarkError extends Error {
  constructor(code, message, line) {
    super(message);
    this.name = 'QuillmarkError';
    this.code = code;
    this.line = line;
  }
}

// The engine's answer to its last call (engine.cpp describes it): its texts and a view of its numbers.
function answer(where) {
  const heap = engine.HEAPU32;
  const texts = heap[where >> 2];
  const size = heap[(where >> 2) + 1];
  const numbers = heap[(where >> 2) + 2];
  const count = heap[(where >> 2) + 3];
  return {
    texts: decoder.decode(engine.HEAPU8.subarray(texts, texts + size)).split('\0'),
    numbers: engine.HEAPU32.subarray(numbers >> 2, (numbers >> 2) + count),
  };
}

// Each value's object and name, in the order of the places that the engine gives for a report.
const layout = (() => {
  const { texts } = answer(engine._qm_layout());
  const entries = [];
  for (let i = 0; i + 1 < texts.length; i += 2) entries.push({ object: texts[i], name: texts[i + 1] });
  return entries;
})();

// The input buffer's room: a text of up to a third of it in UTF-16 units fits in UTF-8 whatever it holds.
let room = 0;
let input = 0;
const kKeptRoom = 1 << 20;

// Hands `text` to one of the engine's entry points as UTF-8, and gives back its answer: each report's
// {line, summary, fields, statistics}, or {line, error} for one that is none.
function call(entry, text, options) {
  if (typeof text !== 'string') throw new TypeError('quillmark: the report must be a string');
  const plain = options?.plain ? 1 : 0;
  // A short text is written straight into the buffer, which has room for its longest UTF-8 form; a long
  // one is encoded first, so that the buffer is only as large as it needs to be.
  const bytes = text.length * 3 <= kKeptRoom ? undefined : encoder.encode(text);
  const need = bytes === undefined ? text.length * 3 : bytes.length;
  if (need > room || room === 0) {
    input = engine._qm_input(Math.max(need, 1));
    if (input === 0) throw new RangeError(`quillmark: no memory for a text of ${need} bytes`);
    room = Math.max(need, 1);
  }
  let length;
  if (bytes === undefined) {
    length = encoder.encodeInto(text, engine.HEAPU8.subarray(input, input + room)).written;
  } else {
    engine.HEAPU8.set(bytes, input);
    length = bytes.length;
  }
  let result;
  try {
    result = read(answer(entry(length, plain)), plain);
  } finally {
    if (room > kKeptRoom) {
      engine._qm_input(0);
      room = 0;
    }
  }
  return result;
}

// The engine's answer as the package's objects.
function read({ texts, numbers }, plain) {
  const outcomes = [];
  let next = 0;
  let text = 0;
  while (next < numbers.length) {
    const kind = numbers[next];
    const line = numbers[next + 1];
    if (kind === 2) throw new Error(`quillmark: ${texts[text]}`);
    if (kind === 1) {
      outcomes.push({ line, error: new QuillmarkError(numbers[next + 2], texts[text], line) });
      next += 3;
      text += 1;
      continue;
    }
    const values = texts[text];
    const plainSummary = values.slice(0, numbers[next + 2]);
    const summary = plain || texts[text + 1] === '' ? plainSummary : texts[text + 1];
    next += 3;
    text += 2;
    const fields = {};
    const statistics = {};
    let units;
    for (let i = 0; i < layout.length; ++i, next += 2) {
      const { object, name } = layout[i];
      const value = values.slice(numbers[next], numbers[next] + numbers[next + 1]);
      if (object === 'r') {
        fields[name] = value;
      } else if (object === 's') {
        statistics[name] = value;
      } else {
        // The units stand in the fields where the engine first names one, as in the --json object.
        if (units === undefined) fields.units = units = {};
        units[name] = value;
      }
    }
    outcomes.push({ line, summary, fields, statistics });
  }
  return outcomes;
}

// The summary of one report: `summary` is the full report text as quillmark-quick writes it (with
// {plain: true}, as quillmark-quick --plain does), `fields` and `statistics` the objects of its --json.
// A text that is no report throws a QuillmarkError with the engine's code and message.
export function summarize(text, options) {
  const [{ error, summary, fields, statistics }] = call(engine._qm_summarize, text, options);
  if (error !== undefined) throw error;
  return { summary, fields, statistics };
}

// Every report of a text that holds several, in order, as quillmark-quick --all reads them: each begins
// at a line starting "The Province of". A report that parsed gives {line, summary, fields, statistics},
// one that did not gives {line, error}, a QuillmarkError; it does not stop the others.
export function summarizeAll(text, options) {
  return call(engine._qm_summarize_all, text, options);
}
