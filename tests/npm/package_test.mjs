// The npm package as a user gets it: the tarball installed into an empty folder with npm, offline, and
// imported by name from a script there; every answer compared byte for byte with quillmark-quick.
// Run as: node package_test.mjs TARBALL QUILLMARK_QUICK SOURCE_DIR TSC

import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';

const [tarball, quick, sourceDir, tsc] = process.argv.slice(2);

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'quillmark-npm-'));
after(() => fs.rmSync(work, { recursive: true, force: true }));

let quillmark;
before(async () => {
  assert.ok(fs.existsSync(quick), `${quick} is missing: build the default preset first`);
  const project = path.join(work, 'project');
  fs.mkdirSync(project);
  // No registry is asked: the package has no dependencies, and a network fetch would fail offline.
  const install = spawnSync('npm', ['install', '--offline', '--no-audit', '--no-fund', '--no-package-lock',
                                    path.resolve(tarball)], { cwd: project, encoding: 'utf8' });
  assert.equal(install.status, 0, install.stderr);
  fs.writeFileSync(path.join(project, 'use.mjs'), "export * from 'quillmark';\n");
  quillmark = await import(pathToFileURL(path.join(project, 'use.mjs')));
});

// quillmark-quick on `text` as a file, with `args`: its status and its output as bytes.
function runQuick(text, ...args) {
  const file = path.join(work, 'input.txt');
  fs.writeFileSync(file, text);
  const run = spawnSync(quick, [...args, file]);
  return { status: run.status, stdout: run.stdout, stderr: run.stderr.toString('utf8') };
}

function bytes(text) {
  return Buffer.from(text, 'utf8');
}

// --json's object, rebuilt from a summary's fields and statistics as quillmark-quick writes it.
function asJson(result, indent) {
  return JSON.stringify({ ...result.fields, statistics: result.statistics }, null, indent);
}

const read = (name) => fs.readFileSync(path.join(sourceDir, name), 'utf8');
const example = read('examples/province-report.txt');
const lines = example.split('\n');

// Reports, and texts that are none: the fixtures, their variants at the text's edge, and the example
// with each of its lines left out in turn, which fails in most of the engine's ways.
const texts = {
  'the example': example,
  'tests/data/human-report.txt': read('tests/data/human-report.txt'),
  'tests/data/orc-unknown-thieves.txt': read('tests/data/orc-unknown-thieves.txt'),
  'a leader with accents': example.replace('Lord Aldric the Bold', 'Lord Élan Café Ærøskøbing'),
  'a byte-order mark and CR LF': '\ufeff' + example.replaceAll('\n', '\r\n'),
  'a NUL and junk after the report': example + '\0' + 'Race\tOrc\n',
  'an empty text': '',
  'no report': 'Hello, world!\n',
  'half the report': example.slice(0, example.length / 2),
  ...Object.fromEntries(lines.map((line, i) => [`the example without line ${i + 1}`,
                                                 lines.filter((_, j) => j !== i).join('\n')])),
};

describe('summarize', () => {
  let failures = 0;
  for (const [name, text] of Object.entries(texts)) {
    test(name, () => {
      const native = runQuick(text);
      if (native.status !== 0) {
        ++failures;
        assert.equal(native.status, 1, native.stderr);
        // The code quillmark-quick gives a failing report: --all --json reads this text as one report,
        // since it has no opening line after its first.
        const all = runQuick(text, '--all', '--json').stdout.toString('utf8').trimEnd().split('\n');
        const { code } = JSON.parse(all[0]).error;
        assert.throws(() => quillmark.summarize(text), (error) => {
          assert.ok(error instanceof quillmark.QuillmarkError);
          assert.equal(error.message + '\n', native.stderr);
          assert.equal(error.code, code);
          return true;
        });
        return;
      }
      const result = quillmark.summarize(text);
      assert.deepEqual(bytes(result.summary), native.stdout);
      assert.deepEqual(bytes(quillmark.summarize(text, { plain: true }).summary), runQuick(text, '--plain').stdout);
      assert.deepEqual(bytes(asJson(result, 2) + '\n'), runQuick(text, '--json').stdout);
    });
  }
  test('the table has reports and failures', () => assert.ok(failures > 5 && failures < Object.keys(texts).length - 3));

  test('plain keeps the characters that the code page 437 step changes', () => {
    const text = texts['a leader with accents'];
    assert.notEqual(quillmark.summarize(text).summary, quillmark.summarize(text, { plain: true }).summary);
    assert.match(quillmark.summarize(text, { plain: true }).summary, /Lord Élan Café Ærøskøbing/);
  });

  test('a report with 8 MiB after it, past the engine\'s first memory', () => {
    const padded = example + '\n' + ' '.repeat(8 << 20) + '\n';
    assert.equal(quillmark.summarize(padded).summary, quillmark.summarize(example).summary);
  });

  test('only a string is a report', () => {
    for (const value of [undefined, 42, bytes(example)]) assert.throws(() => quillmark.summarize(value), TypeError);
  });
});

describe('summarizeAll', () => {
  // The reports one after another, with a greeting above them and failing reports between them.
  const text = ['Reports of the week:', texts['the example'], 'The Province of nowhere', 'no more',
                texts['a leader with accents'], texts['tests/data/orc-unknown-thieves.txt'],
                texts['the example without line 2'], texts['tests/data/human-report.txt']].join('\n');

  test('each report in its place, as quillmark-quick --all gives them', () => {
    const outcomes = quillmark.summarizeAll(text);
    assert.equal(outcomes.length, 6);
    const native = runQuick(text, '--all');
    assert.equal(native.status, 1);
    const parsed = outcomes.filter((outcome) => outcome.error === undefined);
    assert.deepEqual(bytes(parsed.map((outcome) => outcome.summary + '\n').join('')), native.stdout);
    const failed = outcomes.filter((outcome) => outcome.error !== undefined);
    assert.equal(failed.length, 2);
    assert.equal(failed.map(({ line, error }) => `line ${line}: ${error.message}\n`).join(''), native.stderr);
    assert.ok(failed.every(({ line, error }) => error instanceof quillmark.QuillmarkError && error.line === line));

    const jsonLines = runQuick(text, '--all', '--json').stdout.toString('utf8');
    const mine = outcomes.map((outcome) => outcome.error === undefined
      ? asJson(outcome)
      : JSON.stringify({ error: { code: outcome.error.code, message: outcome.error.message }, at: outcome.line }));
    assert.equal(mine.map((line) => line + '\n').join(''), jsonLines);
  });

  test('plain', () => {
    const summaries = quillmark.summarizeAll(text, { plain: true }).filter((outcome) => !outcome.error);
    assert.deepEqual(bytes(summaries.map((outcome) => outcome.summary + '\n').join('')),
                     runQuick(text, '--all', '--plain').stdout);
  });

  test('a text with no report is one failing report, as on its own', () => {
    const [outcome, ...rest] = quillmark.summarizeAll('Hello\n');
    assert.equal(rest.length, 0);
    assert.equal(outcome.line, 1);
    assert.equal(outcome.error.code, 1);
  });
});

describe('the package', () => {
  test('holds the module, its types, the engine and the licence, and nothing else', () => {
    const listing = spawnSync('tar', ['tzf', tarball], { encoding: 'utf8' }).stdout.trim().split('\n').sort();
    assert.deepEqual(listing, ['package/LICENSE', 'package/engine.js', 'package/index.d.ts', 'package/index.js',
                               'package/package.json']);
    const installed = path.join(work, 'project/node_modules/quillmark');
    assert.equal(fs.readFileSync(path.join(installed, 'LICENSE'), 'utf8'), read('LICENSE'));
    assert.equal(JSON.parse(fs.readFileSync(path.join(installed, 'package.json'), 'utf8')).license, 'MIT');
  });

  // A CommonJS script reaches the package with import() on any node, and with require() where node can
  // require an ES module (20.19 and 22.12 on), since the module has no top-level await.
  const fromCommonJs = {
    'import()': "import('quillmark').then(({ summarize }) => process.stdout.write(summarize(text).summary));",
    'require()': "process.stdout.write(require('quillmark').summarize(text).summary);",
  };
  for (const [how, use] of Object.entries(fromCommonJs)) {
    const skip = how === 'require()' && !process.features.require_module && 'this node cannot require an ES module';
    test(`loads from CommonJS with ${how}`, { skip }, () => {
      const project = path.join(work, 'project');
      fs.writeFileSync(path.join(project, 'use.cjs'), `const text = require('fs').readFileSync(0, 'utf8');\n${use}\n`);
      const run = spawnSync(process.execPath, ['use.cjs'], { cwd: project, input: example });
      assert.equal(run.status, 0, run.stderr.toString());
      assert.deepEqual(run.stdout, runQuick(example).stdout);
    });
  }

  test('its declarations check a TypeScript user\'s script', () => {
    const project = path.join(work, 'project');
    fs.writeFileSync(path.join(project, 'use.ts'), `
import { summarize, summarizeAll, QuillmarkError, type Summary } from 'quillmark';
const one: Summary = summarize('text', { plain: true });
const texts: string[] = [one.summary, one.fields.province, one.fields.units.elite, one.statistics.militaryCost];
for (const outcome of summarizeAll('text')) {
  if (outcome.error) {
    const where: [number, number, string] = [outcome.line, outcome.error.code, outcome.error.message];
  } else {
    texts.push(outcome.summary, outcome.fields.race);
  }
}
try {
  summarize('text');
} catch (error) {
  if (error instanceof QuillmarkError) texts.push(error.message + error.code);
}
// @ts-expect-error: a report is a string
summarize(42);
// @ts-expect-error: a report has no such field
one.fields.colour;
`);
    const check = spawnSync(process.execPath, [path.resolve(tsc), '--noEmit', '--strict', '--noUnusedLocals', 'false',
                                               '--module', 'nodenext', '--target', 'es2022', 'use.ts'],
                            { cwd: project, encoding: 'utf8' });
    assert.equal(check.status, 0, check.stdout + check.stderr);
  });

  test('declares the fields and statistics that a summary has', () => {
    const types = fs.readFileSync(path.join(work, 'project/node_modules/quillmark/index.d.ts'), 'utf8');
    const declared = (name) => types.match(new RegExp(`interface ${name} \\{([^}]*)\\}`))[1]
      .match(/^\s*(\w+)\??:/gm).map((member) => member.trim().replace(/\??:$/, ''));
    const result = quillmark.summarize(example);
    assert.deepEqual(declared('Fields'), Object.keys(result.fields));
    assert.deepEqual(declared('Statistics'), Object.keys(result.statistics));
    assert.deepEqual(declared('Units'), Object.keys(result.fields.units));
  });
});
