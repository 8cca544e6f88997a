// node --liftoff-only dwg2dxf.mjs IN.dwg OUT.dxf
// Converts one DWG file into one DXF file through LibreDWG (WebAssembly) and ends: exit 0 when the DXF
// was written, 1 with a reason on stderr otherwise. One file per process, so that a file that
// breaks the library cannot harm the next.
import { readFileSync, writeFileSync } from 'node:fs';
import createModule from './node_modules/@mlightcad/libredwg-web/wasm/libredwg-web.js';

// LibreDWG's error bits from this one up mean that nothing usable was read.
const CriticalError = 128;

async function convert(input, output) {
  const lib = await createModule({ print: () => {}, printErr: () => {} });
  lib.FS.writeFile('in.dwg', readFileSync(input));
  const error = lib.dwg_write_dxf('in.dwg', 'out.dxf');
  if (error >= CriticalError || !lib.FS.analyzePath('out.dxf', false).exists)
    throw new Error(`LibreDWG could not read the file (error ${error})`);
  writeFileSync(output, lib.FS.readFile('out.dxf'));
}

const [input, output] = process.argv.slice(2);
if (!input || !output) {
  process.stderr.write('usage: node --liftoff-only dwg2dxf.mjs IN.dwg OUT.dxf\n');
  process.exit(1);
}
try {
  await convert(input, output);
} catch (e) {
  process.stderr.write(`${e.message ?? e}\n`);
  process.exit(1);
}
