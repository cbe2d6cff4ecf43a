// A fuzzer of the browser page's zip reader (web/zip.js), run by Node: it mutates zips of the
// sample game (stored and deflated, with folders and a comment), the inputs in the corpus
// folders given, and random bytes, and checks that every input gives either files or a
// ZipError with a message: never another exception, a promise left unsettled or rejected
// unhandled, nor an input that takes seconds. Mutations are seeded, so a run repeats.
//
//   node fuzz/fuzz_zip.mjs [--seconds S] [--runs N] [--seed N] [--artifacts DIR] [CORPUS...]
//   node fuzz/fuzz_zip.mjs --replay FILE...      runs the given inputs once each
//   --verbose also prints how often each outcome came (files, or each kind of error).
//
// CORPUS folders (fuzz/run passes build/fuzz/corpus/fuzz_zip) are read and replayed first;
// they get no new inputs. A finding is written to DIR (default build/fuzz/findings/fuzz_zip)
// as crash-<hash> or slow-<hash>, its reason printed, and the exit status is 1. The lines
// "stat::number_of_executed_units:" and "Done N runs in S second(s)" read as libFuzzer's do.
// The reader runs in a worker, watched from here, so an input that never returns is caught too.

import { Worker, isMainThread, parentPort, workerData } from 'node:worker_threads';
import { createHash } from 'node:crypto';
import { mkdirSync, readFileSync, readdirSync, statSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const kMaxInput = 1 << 20;  // mutations never grow an input past this
const kSlowMs = 2000;       // an input taking longer is a finding (the reader has hard size limits)
const kHangMs = 10000;      // a worker silent this long is stuck in one input
const kMaxMessage = 200;    // an error message longer than this is no clear message

// ---- The worker: reads zips ------------------------------------------------------------

// xorshift32: small, seeded, and the same on every machine.
function randomSource(seed) {
  let state = seed >>> 0 || 0x9e3779b9;
  const next = () => {
    state ^= state << 13;
    state >>>= 0;
    state ^= state >>> 17;
    state ^= state << 5;
    state >>>= 0;
    return state;
  };
  return { next, below: (n) => (n <= 0 ? 0 : next() % n), chance: (n) => next() % n === 0 };
}

const kInteresting16 = [0, 1, 0x7f, 0x80, 0xff, 0x100, 0x7fff, 0x8000, 0xfffe, 0xffff];
const kInteresting32 = [0, 1, 0x7fffffff, 0x80000000, 0xfffffffe, 0xffffffff, 16 * 1024 * 1024 + 1];
const kSignatures = [0x04034b50, 0x02014b50, 0x06054b50];

// Where the zip's records start in `bytes` (any signature), for mutations aimed at fields.
function recordStarts(bytes) {
  const starts = [];
  for (let at = 0; at + 4 <= bytes.length; at++) {
    if (bytes[at] === 0x50 && bytes[at + 1] === 0x4b) {
      const word = bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (bytes[at + 3] << 24);
      if (kSignatures.includes(word >>> 0)) starts.push(at);
    }
  }
  return starts;
}

function writeLE(bytes, at, value, size) {
  for (let i = 0; i < size && at + i < bytes.length; i++) bytes[at + i] = (value >>> (8 * i)) & 0xff;
}

function randomBytes(random, length) {
  const bytes = new Uint8Array(length);
  for (let i = 0; i < length; i++) bytes[i] = random.below(256);
  return bytes;
}

// One input made from `seeds`: a seed changed a few times over, two seeds spliced, or noise.
function mutate(random, seeds) {
  const pick = () => seeds[random.below(seeds.length)];
  if (random.chance(16)) {
    const noise = randomBytes(random, random.below(600));
    if (!random.chance(2)) return noise;
    // Noise ending in an end record that points into it.
    const end = new Uint8Array(22);
    writeLE(end, 0, 0x06054b50, 4);
    writeLE(end, 8, random.below(4), 2);
    writeLE(end, 10, random.below(4), 2);
    writeLE(end, 12, random.below(noise.length + 1), 4);
    writeLE(end, 16, random.below(noise.length + 1), 4);
    return Uint8Array.from([...noise, ...end]);
  }
  let bytes = Uint8Array.from(pick());
  const rounds = 1 + random.below(4);
  for (let round = 0; round < rounds; round++) {
    const starts = recordStarts(bytes);
    switch (random.below(9)) {
      case 0:  // flip bits
        for (let i = 1 + random.below(8); i > 0 && bytes.length > 0; i--) bytes[random.below(bytes.length)] ^= 1 << random.below(8);
        break;
      case 1:  // a byte set to an edge value
        if (bytes.length > 0) bytes[random.below(bytes.length)] = [0, 1, 0x7f, 0x80, 0xff][random.below(5)];
        break;
      case 2:  // a field of a record set to an edge value (sizes, counts, offsets, lengths)
      case 3: {
        if (starts.length === 0) break;
        const at = starts[random.below(starts.length)] + 4 + 2 * random.below(22);
        if (random.chance(2)) writeLE(bytes, at, kInteresting16[random.below(kInteresting16.length)], 2);
        else writeLE(bytes, at, random.chance(3) ? random.below(bytes.length + 64) : kInteresting32[random.below(kInteresting32.length)], 4);
        break;
      }
      case 4:  // cut short
        bytes = bytes.subarray(0, random.below(bytes.length + 1));
        break;
      case 5: {  // a stretch removed
        const from = random.below(bytes.length + 1);
        const to = Math.min(bytes.length, from + random.below(256));
        bytes = Uint8Array.from([...bytes.subarray(0, from), ...bytes.subarray(to)]);
        break;
      }
      case 6: {  // random bytes put in
        const at = random.below(bytes.length + 1);
        bytes = Uint8Array.from([...bytes.subarray(0, at), ...randomBytes(random, 1 + random.below(64)), ...bytes.subarray(at)]);
        break;
      }
      case 7: {  // a stretch repeated
        const from = random.below(bytes.length + 1);
        const piece = bytes.subarray(from, from + random.below(512));
        const at = random.below(bytes.length + 1);
        bytes = Uint8Array.from([...bytes.subarray(0, at), ...piece, ...bytes.subarray(at)]);
        break;
      }
      default: {  // the start of one seed with the end of another
        const other = pick();
        bytes = Uint8Array.from([...bytes.subarray(0, random.below(bytes.length + 1)), ...other.subarray(random.below(other.length + 1))]);
      }
    }
    if (bytes.length > kMaxInput) bytes = bytes.subarray(0, kMaxInput);
  }
  return bytes;
}

// What is wrong with what readZip gave for an input, or '' when it is files or a clear error.
function judge(outcome, ZipError, limits) {
  if (outcome.error !== undefined) {
    const error = outcome.error;
    if (!(error instanceof ZipError) || typeof error.message !== 'string' || error.message === '') {
      return `not a ZipError: ${error && error.stack ? error.stack : String(error)}`;
    }
    // The message is shown to the player: one short line of text.
    if (error.message.length > kMaxMessage || /[\u0000-\u001f\u007f-\u009f\ufffd]/.test(error.message)) {
      return `an unreadable message: ${JSON.stringify(error.message.slice(0, 2 * kMaxMessage))}`;
    }
    return '';
  }
  const files = outcome.files;
  if (!Array.isArray(files)) return `readZip gave ${typeof files}, not a list of files`;
  let total = 0;
  for (const file of files) {
    if (typeof file.name !== 'string' || !(file.data instanceof Uint8Array)) return 'a member is not { name, data }';
    if (file.data.length > limits.member) return `${file.name} is larger than the limit`;
    total += file.data.length;
  }
  if (total > limits.total) return 'the members are larger than the limit';
  return '';
}

async function worker() {
  const { readZip, ZipError, kMaxMemberBytes, kMaxTotalBytes } = await import(join(root, 'web/zip.js'));
  const { makeZip } = await import(join(root, 'tests/web/zips.js'));
  const { seconds, runs, seed, corpus, replay } = workerData;
  const limits = { member: kMaxMemberBytes, total: kMaxTotalBytes };
  let current = null;
  let unhandled = null;
  const outcomes = new Map();  // what the inputs gave, for --verbose
  process.on('unhandledRejection', (reason) => {
    unhandled = reason;
  });

  const report = (reason, bytes, kind = 'crash') => parentPort.postMessage({ finding: { reason, kind, bytes } });
  const beat = (count) => parentPort.postMessage({ beat: count, bytes: current });

  async function run(bytes) {
    const started = performance.now();
    let outcome;
    try {
      outcome = { files: await readZip(bytes) };
    } catch (error) {
      outcome = { error };
    }
    // A rejection nobody handles surfaces a turn later.
    await new Promise((done) => setImmediate(done));
    const ms = performance.now() - started;
    const seen = outcome.error !== undefined ? String(outcome.error?.message).replace(/^[\s\S]*?(: | is | inflates| cannot)/, '…$1') : 'files';
    outcomes.set(seen, (outcomes.get(seen) || 0) + 1);
    let reason = judge(outcome, ZipError, limits);
    if (!reason && unhandled !== null) reason = `an unhandled rejection: ${unhandled && unhandled.stack ? unhandled.stack : unhandled}`;
    unhandled = null;
    if (reason) report(reason, bytes);
    else if (ms > kSlowMs) report(`took ${Math.round(ms)} ms`, bytes, 'slow');
    return reason === '';
  }

  // Every input of the corpus first: the whole job of a replay.
  const runCorpus = async () => {
    let ran = 0;
    for (const bytes of corpus) {
      current = bytes;
      beat(ran);
      await run(bytes);
      ran++;
    }
    return ran;
  };

  if (replay) {
    parentPort.postMessage({ done: await runCorpus(), outcomes: [...outcomes] });
    return;
  }

  // Seeds: zips of the sample game, whole and cut down to small members, and the corpus.
  const sampleDir = join(root, 'games/sample');
  const sample = Object.fromEntries(readdirSync(sampleDir).filter((name) => /\.(DAT|PAK)$/i.test(name))
    .map((name) => [name, readFileSync(join(sampleDir, name))]));
  const small = Object.fromEntries(Object.entries(sample).slice(0, 4).map(([name, data]) => [name, data.subarray(0, 200)]));
  const seeds = [
    makeZip(small), makeZip(small, { deflate: true }),
    makeZip({ 'game/': Buffer.alloc(0), ...Object.fromEntries(Object.entries(small).map(([n, d]) => [`game/${n.toLowerCase()}`, d])) },
      { deflate: true, comment: 'a comment' }),
    makeZip(sample, { deflate: true }), makeZip({ 'EMPTY.DAT': Buffer.alloc(0) }, { deflate: true }),
    ...corpus,
  ].map((bytes) => Uint8Array.from(bytes));

  let count = await runCorpus();
  const random = randomSource(seed);
  const until = performance.now() + seconds * 1000;
  while ((runs > 0 ? count < runs : true) && (seconds > 0 ? performance.now() < until : runs > 0)) {
    const bytes = mutate(random, seeds);
    current = bytes;
    beat(count);  // the watch keeps the input, in case it never returns
    await run(bytes);
    count++;
  }
  parentPort.postMessage({ done: count, outcomes: [...outcomes] });
}

// ---- The main thread: options, the watch, findings ---------------------------------------

function readInputs(paths) {
  const inputs = [];
  for (const path of paths) {
    if (statSync(path).isDirectory()) {
      for (const name of readdirSync(path).sort()) inputs.push(readFileSync(join(path, name)));
    } else {
      inputs.push(readFileSync(path));
    }
  }
  return inputs;
}

function main() {
  const args = process.argv.slice(2);
  const options = { seconds: 0, runs: 0, seed: 1, artifacts: join(root, 'build/fuzz/findings/fuzz_zip'), replay: false };
  const paths = [];
  for (let i = 0; i < args.length; i++) {
    const arg = args[i];
    if (arg === '--seconds') options.seconds = Number(args[++i]);
    else if (arg === '--runs') options.runs = Number(args[++i]);
    else if (arg === '--seed') options.seed = Number(args[++i]);
    else if (arg === '--artifacts') options.artifacts = args[++i];
    else if (arg === '--replay') options.replay = true;
    else if (arg === '--verbose') options.verbose = true;
    else if (arg.startsWith('--')) throw new Error(`unknown option ${arg}`);
    else paths.push(arg);
  }
  if (!options.replay && options.seconds <= 0 && options.runs <= 0) options.seconds = 60;
  const corpus = readInputs(paths);
  const started = performance.now();
  const worker = new Worker(fileURLToPath(import.meta.url), { workerData: { ...options, corpus } });
  let findings = 0;
  let count = 0;
  let current = null;
  let lastBeat = performance.now();

  const keep = (kind, reason, bytes) => {
    findings++;
    mkdirSync(options.artifacts, { recursive: true });
    const file = join(options.artifacts, `${kind}-${createHash('sha1').update(bytes ?? new Uint8Array()).digest('hex')}`);
    writeFileSync(file, bytes ?? new Uint8Array());
    console.log(`==fuzz_zip== ERROR: ${reason}\n  input written to ${file}`);
  };
  const finish = (code) => {
    clearInterval(watch);
    const elapsed = Math.round((performance.now() - started) / 1000);
    console.log(`stat::number_of_executed_units: ${count}`);
    console.log(`Done ${count} runs in ${elapsed} second(s)`);
    console.log(findings === 0 ? 'fuzz_zip: no findings' : `fuzz_zip: ${findings} finding(s)`);
    process.exit(code || (findings > 0 ? 1 : 0));
  };
  const watch = setInterval(() => {
    if (performance.now() - lastBeat < kHangMs) return;
    keep('timeout', `an input ran for more than ${kHangMs / 1000} s`, current);
    worker.terminate().then(() => finish(1));
  }, 500);

  worker.on('message', (message) => {
    if (message.beat !== undefined) {
      count = message.beat;
      current = message.bytes;
      lastBeat = performance.now();
    } else if (message.finding) {
      // As libFuzzer does, the run stops at its first finding.
      keep(message.finding.kind, message.finding.reason, message.finding.bytes);
      worker.terminate().then(() => finish(1));
    } else if (message.done !== undefined) {
      count = message.done;
      if (options.verbose) {
        for (const [seen, times] of message.outcomes.sort((a, b) => b[1] - a[1])) console.log(`${String(times).padStart(9)}  ${seen}`);
      }
      finish(0);
    }
  });
  worker.on('error', (error) => {
    keep('crash', `the fuzzer stopped: ${error.stack || error}`, current);
    finish(1);
  });
}

if (isMainThread) main();
else worker();
