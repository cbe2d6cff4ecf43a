// A small reader of zip files: the central directory at the end of the file says where
// each member lies; members are stored or deflated, and the browser's own
// DecompressionStream inflates them. Every offset and length read from the file is checked
// against the file before it is used, sizes are limited, and each member's CRC-32 is
// verified, so a damaged or hostile zip gives a clear error and nothing else.

const kEndSignature = 0x06054b50;
const kCentralSignature = 0x02014b50;
const kLocalSignature = 0x04034b50;
const kEndBytes = 22;
const kCentralBytes = 46;
const kLocalBytes = 30;
const kMaxComment = 0xffff;
export const kMaxMemberBytes = 16 * 1024 * 1024;
export const kMaxTotalBytes = 64 * 1024 * 1024;
export const kMaxMembers = 4096;

export class ZipError extends Error {}

function crcTable() {
  const table = new Uint32Array(256);
  for (let n = 0; n < 256; n++) {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    table[n] = c >>> 0;
  }
  return table;
}
const kCrcTable = crcTable();

export function crc32(bytes) {
  let crc = 0xffffffff;
  for (let i = 0; i < bytes.length; i++) crc = kCrcTable[(crc ^ bytes[i]) & 0xff] ^ (crc >>> 8);
  return (crc ^ 0xffffffff) >>> 0;
}

const kShownNameLength = 60;

// A member's name as an error message shows it: a damaged directory can give any bytes as
// a name, so characters that are no text become "?" and a long name is cut short.
function shown(name) {
  const clean = [...name].map((c) => (/[\u0000-\u001f\u007f-\u009f\ufffd]/.test(c) ? '?' : c));
  return clean.length > kShownNameLength ? `${clean.slice(0, kShownNameLength).join('')}…` : clean.join('');
}

// Finds the end-of-central-directory record: its signature within the last 22 + 65535
// bytes, with a comment length that reaches exactly to the end of the file.
function findEnd(view) {
  const last = view.byteLength - kEndBytes;
  const first = Math.max(0, last - kMaxComment);
  for (let at = last; at >= first; at--) {
    if (view.getUint32(at, true) !== kEndSignature) continue;
    if (at + kEndBytes + view.getUint16(at + 20, true) === view.byteLength) return at;
  }
  return -1;
}

async function inflate(data, expected, name) {
  const stream = new Blob([data]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
  const reader = stream.getReader();
  const out = new Uint8Array(expected);
  let filled = 0;
  try {
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      if (filled + value.length > expected) {
        reader.cancel().catch(() => {});
        throw new ZipError(`${name} inflates to more than the zip says`);
      }
      out.set(value, filled);
      filled += value.length;
    }
  } catch (error) {
    if (error instanceof ZipError) throw error;
    throw new ZipError(`${name} cannot be inflated (the zip is damaged)`);
  }
  if (filled !== expected) throw new ZipError(`${name} inflates to fewer bytes than the zip says`);
  return out;
}

// The members of the zip `bytes` (a Uint8Array) as [{ name, data }], folders left out.
// Throws a ZipError that says what is wrong.
export async function readZip(bytes) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  if (bytes.byteLength < kEndBytes) throw new ZipError('it is not a zip file');
  const end = findEnd(view);
  if (end < 0) throw new ZipError('it is not a zip file');
  const count = view.getUint16(end + 10, true);
  const directorySize = view.getUint32(end + 12, true);
  const directoryStart = view.getUint32(end + 16, true);
  if (count === 0xffff || directoryStart === 0xffffffff) throw new ZipError('zip64 files are not supported');
  if (view.getUint16(end + 4, true) !== 0 || view.getUint16(end + 6, true) !== 0) {
    throw new ZipError('zips split over several disks are not supported');
  }
  if (directoryStart + directorySize > end) throw new ZipError('the zip directory lies outside the file');
  if (count > kMaxMembers) throw new ZipError(`the zip holds more than ${kMaxMembers} files`);

  const names = new TextDecoder('utf-8');
  const members = [];
  let total = 0;
  let at = directoryStart;
  const directoryEnd = directoryStart + directorySize;
  for (let i = 0; i < count; i++) {
    if (at + kCentralBytes > directoryEnd || view.getUint32(at, true) !== kCentralSignature) {
      throw new ZipError('the zip directory is damaged');
    }
    const flags = view.getUint16(at + 8, true);
    const method = view.getUint16(at + 10, true);
    const crc = view.getUint32(at + 16, true);
    const packedSize = view.getUint32(at + 20, true);
    const size = view.getUint32(at + 24, true);
    const nameLength = view.getUint16(at + 28, true);
    const extraLength = view.getUint16(at + 30, true);
    const commentLength = view.getUint16(at + 32, true);
    const localStart = view.getUint32(at + 42, true);
    const next = at + kCentralBytes + nameLength + extraLength + commentLength;
    if (next > directoryEnd) throw new ZipError('the zip directory is damaged');
    const name = names.decode(bytes.subarray(at + kCentralBytes, at + kCentralBytes + nameLength));
    at = next;
    if (name.endsWith('/')) continue;
    const member = shown(name);
    if (flags & 1) throw new ZipError(`${member} is encrypted`);
    if (method !== 0 && method !== 8) throw new ZipError(`${member} is packed in a way this reader does not know`);
    if (size > kMaxMemberBytes) throw new ZipError(`${member} is too big`);
    total += size;
    if (total > kMaxTotalBytes) throw new ZipError('the files of the zip are too big');

    if (localStart + kLocalBytes > directoryStart || view.getUint32(localStart, true) !== kLocalSignature) {
      throw new ZipError(`${member}: its place in the zip is damaged`);
    }
    const dataStart =
      localStart + kLocalBytes + view.getUint16(localStart + 26, true) + view.getUint16(localStart + 28, true);
    if (dataStart + packedSize > directoryStart) throw new ZipError(`${member}: its data lies outside the zip`);
    const packed = bytes.subarray(dataStart, dataStart + packedSize);
    let data;
    if (method === 0) {
      if (packedSize !== size) throw new ZipError(`${member}: its sizes disagree`);
      data = packed.slice();
    } else {
      data = await inflate(packed, size, member);
    }
    if (crc32(data) !== crc) throw new ZipError(`${member} is damaged (its checksum is wrong)`);
    members.push({ name, data });
  }
  return members;
}
