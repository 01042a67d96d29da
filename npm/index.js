// Quillmark's report engine for node and the browser: a Veloria province report in, its summary, fields
// and statistics out, the same as the quillmark-quick filter gives them. The engine is WebAssembly, built
// into engine.cjs; it is ready when this module has loaded.
import createEngine from './engine.cjs';

const engine = await createEngine();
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

// The bytes of `text` in UTF-8, as TextEncoder writes it: a lone surrogate becomes U+FFFD, 3 bytes.
function utf8Length(text) {
  let length = 0;
  for (let i = 0; i < text.length; ++i) {
    const unit = text.charCodeAt(i);
    if (unit < 0x80) {
      length += 1;
    } else if (unit < 0x800) {
      length += 2;
    } else if (unit >= 0xd800 && unit < 0xdc00 && i + 1 < text.length &&
               (text.charCodeAt(i + 1) & 0xfc00) === 0xdc00) {
      length += 4;
      ++i;
    } else {
      length += 3;
    }
  }
  return length;
}

// Hands `text` to one of the engine's entry points as UTF-8 ending in NUL, and gives back its answer:
// each report's {line, summary, fields, statistics}, or {line, error} for one that is none.
function call(entry, text, options) {
  if (typeof text !== 'string') throw new TypeError('quillmark: the report must be a string');
  const plain = options?.plain ? 1 : 0;
  const size = utf8Length(text) + 1;
  const at = engine._malloc(size);
  if (at === 0) throw new RangeError(`quillmark: no memory for a text of ${size} bytes`);
  let answer;
  try {
    // The view is taken after the allocation, which may have grown the engine's memory.
    const { written } = encoder.encodeInto(text, engine.HEAPU8.subarray(at, at + size - 1));
    engine.HEAPU8[at + written] = 0;
    const start = entry(at, plain);
    answer = decoder.decode(engine.HEAPU8.subarray(start, start + engine._qm_answer_size())).split('\0');
  } finally {
    engine._free(at);
  }
  return read(answer);
}

// The engine's answer, a list of strings (engine.cpp describes it), as the package's objects.
function read(answer) {
  const outcomes = [];
  let next = 0;
  while (next < answer.length - 1) {
    const tag = answer[next++];
    if (tag === 'F') throw new Error(`quillmark: ${answer[next]}`);
    const line = Number(answer[next++]);
    if (tag === 'E') {
      const code = Number(answer[next++]);
      outcomes.push({ line, error: new QuillmarkError(code, answer[next++], line) });
      continue;
    }
    const summary = answer[next++];
    const fields = {};
    const statistics = {};
    const units = {};
    for (let count = Number(answer[next++]); count > 0; --count, next += 3) {
      const object = answer[next];
      const place = object === 'r' ? fields : object === 's' ? statistics : units;
      // The units stand in the fields where the engine first names one, as in the --json object.
      if (object === 'u' && fields.units === undefined) fields.units = units;
      place[answer[next + 1]] = answer[next + 2];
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
