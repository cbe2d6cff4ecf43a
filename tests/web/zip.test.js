// The page's zip reader on the inputs its fuzzer (fuzz/fuzz_zip.mjs) found faults with: each
// gives a ZipError whose message is one short line of text, as the page shows it.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { readZip, ZipError } from '../../web/zip.js';
import { makeZip } from './zips.js';

const regressions = join(resolve(dirname(fileURLToPath(import.meta.url)), '../..'), 'fuzz/regressions/fuzz_zip');

for (const name of readdirSync(regressions)) {
  test(`the kept fuzz input ${name} gives a clear error`, async () => {
    await assert.rejects(readZip(readFileSync(join(regressions, name))), (error) => {
      assert.ok(error instanceof ZipError);
      assert.ok(error.message.length <= 200, error.message);
      assert.doesNotMatch(error.message, /[\u0000-\u001f\ufffd]/);
      return true;
    });
  });
}

test('a damaged member is named in its error as text, cut short', async () => {
  const zip = makeZip({ [`bad\u0001${'x'.repeat(100)}`]: Buffer.from('data') });
  zip[zip.indexOf('data')] ^= 1;  // the stored bytes no longer match their checksum
  await assert.rejects(readZip(zip), { message: `bad?${'x'.repeat(56)}… is damaged (its checksum is wrong)` });
});
