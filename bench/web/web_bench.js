// The converter in the browser against the native program, each doing the
// same job in the same run:
//   page load to the first screen  vs  the native program's start to its first screen
//   one conversion through quenvar.run in node  vs  one run of the native program,
//     and a conversion in a batch of lines on both sides
//   the .wasm's size, raw and gzipped  vs  the native executable's
//   a key to its screen drawn in the page  vs  a key handled natively (on the
//     simulated machine, where no terminal is drawn)
// Run after `make build web` (and `npm ci` in web/):
//     node bench/web/web_bench.js [--rounds N]
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const { spawnSync } = require("child_process");

const top = path.resolve(__dirname, "..", "..");
const web = path.join(top, "web");
const { site, native, cleanEnv, random } = require(path.join(web, "tests", "common.js"));
const { start, open } = require(path.join(web, "tests", "browser.js"));
const { untilWait } = require(path.join(web, "tests", "follow.js"));

const rounds = Number((process.argv.indexOf("--rounds") > 0 && process.argv[process.argv.indexOf("--rounds") + 1]) || 15);

function median(xs) {
  const s = xs.slice().sort((a, b) => a - b);
  return s[Math.floor(s.length / 2)];
}
function nowMs() {
  return Number(process.hrtime.bigint()) / 1e6;
}
function row(what, webFigure, nativeFigure, unit, limit) {
  const ratio = nativeFigure > 0 ? (webFigure / nativeFigure).toFixed(2) : "-";
  console.log(what.padEnd(46) + (webFigure.toFixed(unit === "ms" ? 2 : 1) + " " + unit).padStart(14) +
    (nativeFigure.toFixed(unit === "ms" ? 2 : 1) + " " + unit).padStart(14) + ("x" + ratio).padStart(11) +
    (limit ? ("  (at most " + limit + ")") : ""));
}

// A machine description for the native program on the simulated PC.
function machineFile(dir, keys) {
  const f = path.join(dir, "machine-" + keys.length + ".txt");
  fs.writeFileSync(f, "keyboard.keys = " + keys + "\n");
  return f;
}
function nativeRun(args, input, env) {
  const t0 = nowMs();
  const r = spawnSync(native, args, { input: input || "", env: cleanEnv(env), maxBuffer: 1 << 28 });
  if (r.error) throw r.error;
  return { ms: nowMs() - t0, r };
}

async function main() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "quenvar-bench-"));
  const quenvar = await require(path.join(site, "quenvar-run.js")).load();
  console.log("figure".padEnd(46) + "browser/node".padStart(14) + "native".padStart(14) + "ratio".padStart(11));

  // Sizes.
  const wasm = fs.readFileSync(path.join(site, "quenvar.wasm"));
  const exe = fs.readFileSync(native);
  row(".wasm vs executable, raw", wasm.length / 1024, exe.length / 1024, "KB", "400 KB");
  row(".wasm vs executable, gzipped", zlib.gzipSync(wasm, { level: 9 }).length / 1024,
    zlib.gzipSync(exe, { level: 9 }).length / 1024, "KB", "150 KB");
  // The executable as installed: without its debugging information.
  const stripped = path.join(dir, "quenvar.stripped");
  if (spawnSync("strip", ["-o", stripped, native]).status === 0) {
    const s = fs.readFileSync(stripped);
    row(".wasm vs stripped executable, raw", wasm.length / 1024, s.length / 1024, "KB");
    row(".wasm vs stripped executable, gzipped", zlib.gzipSync(wasm, { level: 9 }).length / 1024,
      zlib.gzipSync(s, { level: 9 }).length / 1024, "KB");
  }

  // One conversion: the function, against a run of the native program.
  const r = random(9);
  const lcs = [];
  for (let i = 0; i < 20000; ++i)
    lcs.push([r.int(0, 19), r.int(0, 19), r.int(0, 19), r.int(0, 17), r.int(0, 19)].join("."));
  for (let i = 0; i < 2000; ++i) quenvar.run(["lc", lcs[i]]);  // warm up
  let t0 = nowMs();
  for (const lc of lcs) quenvar.run(["lc", lc]);
  const perCall = (nowMs() - t0) / lcs.length * 1000;
  const spawns = [];
  for (let i = 0; i < rounds * 4; ++i) spawns.push(nativeRun(["lc", lcs[i]]).ms);
  row("one conversion: quenvar.run vs a native run", perCall, median(spawns) * 1000, "us", "20 us");
  const lines = lcs.join("\n") + "\n";
  const webBatch = [], natBatch = [];
  for (let i = 0; i < 5; ++i) {
    t0 = nowMs();
    quenvar.run(["lc", "-"], lines);
    webBatch.push((nowMs() - t0) / lcs.length * 1000);
    natBatch.push(nativeRun(["lc", "-"], lines).ms / lcs.length * 1000);
  }
  row("a conversion in a batch of 20,000 lines", median(webBatch), median(natBatch), "us");

  // The native program's first screen: a run of -i on the simulated machine
  // that ends at its first key wait; keys: the same run with 2,000 more.
  const startNative = [];
  for (let i = 0; i < rounds; ++i)
    startNative.push(nativeRun(["-i"], "", { TOOLKIT_MACHINE: machineFile(dir, "") }).ms);
  const many = "<Down><Up>".repeat(1000);  // after the welcome window's two keys
  const manyRuns = [];
  for (let i = 0; i < 5; ++i)
    manyRuns.push(nativeRun(["-i"], "", { TOOLKIT_MACHINE: machineFile(dir, "\\x20\\x20" + many) }).ms);
  const nativeKeyMs = (median(manyRuns) - median(startNative)) / 2002;

  const b = await start();
  try {
    // Page load to the first screen, a fresh page each time.
    const loads = [];
    for (let i = 0; i < rounds; ++i) {
      const page = await open(b, "?mode=interactive");
      await untilWait(page, 1);
      loads.push(await page.evaluate(() => quenvarState().firstDrawAt));
      await page.close();
    }
    row("page load to first screen vs native start", median(loads), median(startNative), "ms", "300 ms");

    // A key to its screen drawn: the screen updated (DOM) and the next frame.
    const page = await open(b, "?mode=interactive&speed=0");
    for (let i = 1; i <= 2; ++i) {  // the first key brings the welcome window, the second ends it
      await untilWait(page, i);
      await page.keyboard.press(" ");
    }
    const dom = [], frame = [];
    for (let i = 0; i < rounds * 4; ++i) {
      await untilWait(page, i + 3);
      const t = await page.evaluate((key) => new Promise((resolve) => {
        const t0 = performance.now();
        document.dispatchEvent(new KeyboardEvent("keydown", { key, bubbles: true }));
        requestAnimationFrame(() => {
          const s = quenvarState();
          resolve({ dom: s.lastDrawAt - t0, frame: performance.now() - t0 });
        });
      }), i % 2 ? "ArrowUp" : "ArrowDown");
      dom.push(t.dom);
      frame.push(t.frame);
    }
    await page.close();
    // Natively the key is handled on the simulated machine, whose screen
    // is memory that nothing draws: the program's own share of the time.
    row("key to screen updated vs native key handled", median(dom) * 1000, nativeKeyMs * 1000, "us", "16 ms");
    row("key to the next frame drawn", median(frame) * 1000, nativeKeyMs * 1000, "us", "16 ms");
  } finally {
    await b.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error("web_bench: " + (e.stack || e));
  process.exit(1);
});
