// summarize() of the npm package on the example report under node: the time of one call, the median of
// 25 rounds of 2,000 calls each after a warm-up, for summarize() and summarize(text, {plain: true}).
// Usage: node bench/module-summarize.mjs [PACKAGE_DIR]   (default build/web/npm/package: scripts/build-web)

import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const root = path.join(path.dirname(new URL(import.meta.url).pathname), '..');
const packageDir = path.resolve(process.argv[2] ?? path.join(root, 'build/web/npm/package'));
const { summarize } = await import(pathToFileURL(path.join(packageDir, 'index.js')));
const text = fs.readFileSync(path.join(root, 'examples/province-report.txt'), 'utf8');

function medianPerCall(options) {
  const calls = 2000;
  for (let i = 0; i < calls; ++i) summarize(text, options);
  const rounds = [];
  for (let round = 0; round < 25; ++round) {
    const start = process.hrtime.bigint();
    for (let i = 0; i < calls; ++i) summarize(text, options);
    rounds.push(Number(process.hrtime.bigint() - start) / calls / 1000);
  }
  rounds.sort((a, b) => a - b);
  return { median: rounds[12], low: rounds[0], high: rounds[24] };
}

for (const [name, options] of [['summarize', undefined], ['summarize plain', { plain: true }]]) {
  const { median, low, high } = medianPerCall(options);
  console.log(`${name}: ${median.toFixed(2)} us per call (rounds ${low.toFixed(2)}-${high.toFixed(2)} us)`);
}
