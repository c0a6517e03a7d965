// The converter's command line as one call, in a page or in node:
//     const quenvar = await quenvarLoad();          // page (quenvar.js loaded first)
//     const quenvar = await require("./quenvar-run.js").load();   // node
//     const r = quenvar.run(["--json", "lc", "9.12.11.5.18"]);
//     r.status, r.stdout, r.stderr               // exit status, bytes
// input, when given, is standard input (a string or bytes) for entries of "-".
// Each call runs on a fresh simulated machine, as a new process would.
(function (global) {
  "use strict";

  function bytesOf(text) {
    if (text === undefined || text === null) return new Uint8Array(0);
    if (typeof text === "string") return new TextEncoder().encode(text);
    return new Uint8Array(text);
  }

  // A copy of n bytes of the module's memory at ptr.
  function copyOut(mod, ptr, n) {
    return mod.HEAPU8.slice(ptr, ptr + n);
  }

  // An argument vector in the module's memory: { argv, blocks }, blocks the
  // memory to free once the program is done with it.
  function argvOf(mod, words) {
    const argv = mod._malloc(4 * (words.length + 1));
    const blocks = [argv];
    words.forEach(function (w, i) {
      const b = bytesOf(w);
      const p = mod._malloc(b.length + 1);
      blocks.push(p);
      mod.HEAPU8.set(b, p);
      mod.HEAPU8[p + b.length] = 0;
      mod.HEAP32[(argv >> 2) + i] = p;
    });
    mod.HEAP32[(argv >> 2) + words.length] = 0;
    return { argv: argv, blocks: blocks };
  }

  function wrap(mod) {
    function run(args, input) {
      const words = ["quenvar"].concat(args.map(String));
      const made = argvOf(mod, words);
      const argv = made.argv, blocks = made.blocks;
      const inBytes = bytesOf(input);
      const inPtr = mod._malloc(inBytes.length + 1);
      blocks.push(inPtr);
      mod.HEAPU8.set(inBytes, inPtr);
      let status;
      try {
        status = mod._qv_cli(words.length, argv, inPtr, inBytes.length);
      } finally {
        blocks.forEach(function (p) { mod._free(p); });
      }
      return {
        status: status,
        stdout: copyOut(mod, mod._qv_output(1), mod._qv_output_length(1)),
        stderr: copyOut(mod, mod._qv_output(2), mod._qv_output_length(2)),
      };
    }
    // The same, with the output as text (the program writes ASCII and code
    // page 437; bytes above 127 come back as Latin-1 characters).
    function runText(args, input) {
      const r = run(args, input);
      const latin = function (b) { let s = ""; for (const c of b) s += String.fromCharCode(c); return s; };
      return { status: r.status, stdout: latin(r.stdout), stderr: latin(r.stderr) };
    }
    return { run: run, runText: runText, module: mod };
  }

  // In node: the module's bytes read from beside this file (node's fetch
  // cannot load a file by path).
  function loadNode() {
    const path = require("path");
    const fs = require("fs");
    const createQuenvar = require(path.join(__dirname, "quenvar.js"));
    const wasmBinary = fs.readFileSync(path.join(__dirname, "quenvar.wasm"));
    return createQuenvar({ wasmBinary: wasmBinary }).then(wrap);
  }

  // In a page: options are handed to the module (for example a compiled
  // WebAssembly.Module through instantiateWasm, shared with the screen).
  function loadPage(options) {
    return global.createQuenvar(options || {}).then(wrap);
  }

  if (typeof module === "object" && module.exports) {
    module.exports = { load: loadNode, wrap: wrap, argvOf: argvOf };
  } else {
    global.quenvarLoad = loadPage;
    global.quenvarArgv = argvOf;
  }
})(typeof window !== "undefined" ? window : globalThis);
