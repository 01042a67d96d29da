// summarize() of the npm package on the example report under node: the time of one call, the median of
// 25 rounds of 2,000 calls each after a warm-up, for summarize() and summarize(text, {plain: true}); and
// summarizeAll() on 100 copies of it in one text, the time per report.
// Usage: node bench/module-summarize.mjs [PACKAGE_DIR]   (default build/web/npm/package: scripts/build-web)

import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const root = path.join(path.dirname(new URL(import.meta.url).pathname), '..');
const packageDir = path.resolve(process.argv[2] ?? path.join(root, 'build/web/npm/package'));
const { summarize, summarizeAll } = await import(pathToFileURL(path.join(packageDir, 'index.js')));
const text = fs.readFileSync(path.join(root, 'examples/province-report.txt'), 'utf8');

// The median time of one call of `run`, in microseconds, divided by `per`.
function median(run, per = 1) {
  const calls = Math.max(1, Math.round(2000 / per));
  for (let i = 0; i < calls; ++i) run();
  const rounds = [];
  for (let round = 0; round < 25; ++round) {
    const start = process.hrtime.bigint();
    for (let i = 0; i < calls; ++i) run();
    rounds.push(Number(process.hrtime.bigint() - start) / calls / per / 1000);
  }
  rounds.sort((a, b) => a - b);
  return { median: rounds[12], low: rounds[0], high: rounds[24] };
}

const reports = 100;
const many = Array(reports).fill(text).join('\n');
if (summarizeAll(many).length !== reports) throw new Error('summarizeAll did not find every report');
const runs = [
  ['summarize', 'per call', () => summarize(text), 1],
  ['summarize plain', 'per call', () => summarize(text, { plain: true }), 1],
  [`summarizeAll of ${reports}`, 'per report', () => summarizeAll(many), reports],
];
for (const [name, unit, run, per] of runs) {
  const { median: mid, low, high } = median(run, per);
  console.log(`${name}: ${mid.toFixed(2)} us ${unit} (rounds ${low.toFixed(2)}-${high.toFixed(2)} us)`);
}
