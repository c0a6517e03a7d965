// The page: the converter's screen drawn from screen memory, the keyboard,
// what the program wrote offered for download, a recording kept in the
// browser's storage, and the conversion form on the command line's code.
//
// The address sets the run:  ?mode=interactive (as -i), ?mode=record (the
// recording word), nothing: the demonstration; ?speed=0 plays it without its
// pauses (tests); ?clock=YYYY-MM-DDTHH:MM starts a virtual clock there
// instead of following the browser's local date and time.
(function () {
  "use strict";

  // Code page 437 as Unicode, the platform's own table (filled at start).
  let cp437 = [];
  const rows = 25, cols = 80;
  const storageKey = "quenvar.settingsBlock";
  const blockSize = 814;

  const params = new URLSearchParams(location.search);
  const mode = params.get("mode") || "demo";
  const speed = params.get("speed") === "0" ? 0 : 1;
  const clockText = params.get("clock");

  const $ = (id) => document.getElementById(id);
  const screenEl = $("screen");

  function notice(text) {
    const n = $("notice");
    n.textContent = text;
    n.hidden = false;
  }

  // --- the screen -----------------------------------------------------------
  let mod = null;          // the module running the screen
  const rowEls = [];
  const rowKeys = [];      // what each row shows now, to redraw only changes
  let drawPending = false;
  let draws = 0;

  for (let r = 0; r < rows; ++r) {
    const d = document.createElement("div");
    d.className = "row";
    screenEl.appendChild(d);
    rowEls.push(d);
    rowKeys.push("");
  }

  function escapeHtml(c) {
    return c === "<" ? "&lt;" : c === ">" ? "&gt;" : c === "&" ? "&amp;" : c;
  }

  function cells() {
    const p = mod._qv_screen();
    return mod.HEAPU8.subarray(p, p + rows * cols * 2);
  }

  function cursor() {
    const c = mod._qv_cursor();
    return c < 0 ? null : { row: c >> 8, col: c & 255 };
  }

  function draw() {
    drawPending = false;
    if (!mod) return;
    const m = cells();
    const cur = cursor();
    for (let r = 0; r < rows; ++r) {
      const curCol = cur && cur.row === r ? cur.col : -1;
      const bytes = m.subarray(r * cols * 2, (r + 1) * cols * 2);
      const key = String.fromCharCode.apply(null, bytes) + curCol;
      if (key === rowKeys[r]) continue;
      rowKeys[r] = key;
      let html = "";
      for (let c = 0; c < cols; ++c) {
        const ch = bytes[2 * c], a = bytes[2 * c + 1];
        let cls = "f" + (a & 15) + " b" + ((a >> 4) & 7);
        if (a & 0x80) cls += " blink";
        if (c === curCol) cls += " cursor";
        html += '<span class="' + cls + '">' + escapeHtml(cp437[ch]) + "</span>";
      }
      rowEls[r].innerHTML = html;
    }
    ++draws;
    // When the screen was drawn, first and last (page time, for the benchmark).
    state.lastDrawAt = performance.now();
    if (state.firstDrawAt === null) state.firstDrawAt = state.lastDrawAt;
  }

  // The screen as the program shows it, for tests and scripts: 25 rows of
  // 80 characters (Unicode), their attributes, their code page 437 codes.
  window.quenvarScreen = function () {
    const text = [], attrs = [], codes = [];
    if (!mod) return { text, attrs, codes, cursor: null };
    const m = cells();
    for (let r = 0; r < rows; ++r) {
      let t = "";
      const a = [], k = [];
      for (let c = 0; c < cols; ++c) {
        t += cp437[m[(r * cols + c) * 2]];
        k.push(m[(r * cols + c) * 2]);
        a.push(m[(r * cols + c) * 2 + 1]);
      }
      text.push(t);
      attrs.push(a);
      codes.push(k);
    }
    return { text, attrs, codes, cursor: cursor() };
  };

  // --- the keyboard -----------------------------------------------------------
  let keyWaiter = null;    // resolves the program's wait for a key
  const state = { waits: 0, waiting: false, ended: false, status: null, keysLost: 0,
    firstDrawAt: null, lastDrawAt: null };
  window.quenvarState = () => Object.assign({ draws }, state);

  function keyPush(code) {
    if (!mod || state.ended) return;
    if (!mod._qv_key(code)) ++state.keysLost;
    if (keyWaiter) {
      const w = keyWaiter;
      keyWaiter = null;
      state.waiting = false;
      w();
    }
  }
  window.quenvarKey = keyPush;

  const named = {
    Enter: 0x1c0d, Escape: 0x011b, Backspace: 0x0e08, Tab: 0x0f09,
    ArrowUp: 0x4800, ArrowDown: 0x5000, ArrowLeft: 0x4b00, ArrowRight: 0x4d00,
    Home: 0x4700, End: 0x4f00, PageUp: 0x4900, PageDown: 0x5100, Insert: 0x5200, Delete: 0x5300,
  };

  // The BIOS key code of a key event, or 0 for a key the PC has not.
  function keyCode(e) {
    const f = /^F([1-9]|10)$/.exec(e.key);
    if (f) {
      const n = Number(f[1]) - 1;
      return (e.altKey ? 0x68 + n : e.ctrlKey ? 0x5e + n : e.shiftKey ? 0x54 + n : 0x3b + n) << 8;
    }
    if (e.key === "Tab" && e.shiftKey) return 0x0f00;
    if (named[e.key]) return named[e.key];
    if (e.key.length !== 1) return 0;
    const ch = e.key.charCodeAt(0);
    if (e.altKey && /^[a-z]$/i.test(e.key)) return mod._qv_key_alt(ch);
    if (e.ctrlKey && /^[a-z]$/i.test(e.key)) return mod._qv_key_char(ch & 0x1f);
    if (e.ctrlKey || e.altKey || ch > 126) return 0;
    return mod._qv_key_char(ch);
  }

  function shiftState(e) {
    return (e.shiftKey ? (e.location === 2 ? 0x01 : 0x02) : 0) | (e.ctrlKey ? 0x04 : 0) | (e.altKey ? 0x08 : 0);
  }

  function onKey(e) {
    if (!mod || (e.target instanceof Element && e.target.closest("form, input, select, textarea"))) return;
    mod._qv_shift(shiftState(e));
    const code = keyCode(e);
    if (!code) return;
    e.preventDefault();
    keyPush(code);
  }
  document.addEventListener("keydown", onKey);
  document.addEventListener("keyup", (e) => { if (mod) mod._qv_shift(shiftState(e)); });
  $("keys").addEventListener("click", (e) => {
    const b = e.target.closest("button");
    if (b) keyPush(parseInt(b.dataset.key, 16));
  });

  // --- what the program wrote --------------------------------------------------
  let lastListing = null;

  function bytesAt(ptr, n) {
    return mod.HEAPU8.slice(ptr, ptr + n);
  }

  function withString(text, f) {
    const b = new TextEncoder().encode(text);
    const p = mod._malloc(b.length + 1);
    mod.HEAPU8.set(b, p);
    mod.HEAPU8[p + b.length] = 0;
    try { return f(p); } finally { mod._free(p); }
  }

  // A file of the simulated disk, or null.
  function diskFile(path) {
    return withString(path, (p) => {
      const n = mod._qv_file_length(p);
      return n < 0 ? null : bytesAt(mod._qv_file(p), n);
    });
  }
  window.quenvarFile = (path) => (mod ? diskFile(path) : null);

  let urls = [];  // the links' object URLs, let go when the links are made again

  function download(name, bytes) {
    const a = document.createElement("a");
    a.href = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
    urls.push(a.href);
    a.download = name;
    return a;
  }

  // The disk's files and the printer's output as download links.
  function showFiles() {
    if (!mod) return;
    const listing = mod.UTF8ToString(mod._qv_files()) + "|" + mod._qv_printer_length();
    if (listing === lastListing) return;
    lastListing = listing;
    const box = $("files");
    box.textContent = "";
    urls.forEach((u) => URL.revokeObjectURL(u));
    urls = [];
    for (const line of listing.split("|")[0].split("\n")) {
      const [path, size] = line.split("\t");
      if (!path || /\\PROGRAM\.EXE$/.test(path)) continue;
      const name = path.slice(path.lastIndexOf("\\") + 1);
      const a = download(name, diskFile(path));
      a.textContent = name + " (" + size + " bytes)";
      box.appendChild(a);
    }
    const np = mod._qv_printer_length();
    if (np > 0) {
      const a = download("PRN.TXT", bytesAt(mod._qv_printer(), np));
      a.textContent = "Printer output (" + np + " bytes)";
      box.appendChild(a);
    }
  }

  // The program file's settings block: a recording made here is kept in the
  // browser's storage and replayed on the next visit.
  function storedBlock() {
    try {
      const s = localStorage.getItem(storageKey);
      if (!s) return null;
      const b = Uint8Array.from(atob(s), (c) => c.charCodeAt(0));
      return b.length === blockSize ? b : null;
    } catch (e) {
      return null;
    }
  }

  function keepBlock() {
    const p = mod._qv_program_block();
    if (!p) return;
    const exe = bytesAt(p, blockSize);
    const now = storedBlock();
    if (now && now.every((v, i) => v === exe[i])) return;
    if (!now && mode !== "record") return;  // only a recording is kept
    try {
      localStorage.setItem(storageKey, btoa(String.fromCharCode.apply(null, exe)));
    } catch (e) {
      notice("The recording could not be kept: this browser's storage refused it.");
    }
  }

  // --- running ---------------------------------------------------------------
  function present(keyWait) {
    if (keyWait) {
      draw();
      showFiles();
    } else if (!drawPending) {
      drawPending = true;
      requestAnimationFrame(draw);
    }
  }

  // A task that runs as soon as the page's other tasks have (no timer clamp).
  const channel = new MessageChannel();
  const yields = [];
  channel.port1.onmessage = () => { const f = yields.shift(); if (f) f(); };
  function yieldNow() {
    return new Promise((resolve) => { yields.push(resolve); channel.port2.postMessage(0); });
  }

  function ended(status) {
    if (state.ended) return;
    state.ended = true;
    state.waiting = false;
    state.status = status;
    draw();
    keepBlock();
    showFiles();
    $("status").textContent = "The converter has ended" + (mode === "record" && storedBlock() ?
      "; the recording is kept in this browser and plays on the next visit." : ".") +
      " Load the page again to start it again.";
  }

  function clockMs() {
    if (!clockText) return -1;
    const m = /^(\d{4})-(\d\d)-(\d\d)(?:T(\d\d):(\d\d))?$/.exec(clockText);
    if (!m) return -1;
    // Local time as the machine counts it: the fields, read as UTC.
    return Date.UTC(+m[1], +m[2] - 1, +m[3], +(m[4] || 0), +(m[5] || 0));
  }

  function startScreen(compiled) {
    return createQuenvar(moduleOptions(compiled)).then((m) => {
      mod = m;
      cp437 = Array.from({ length: 256 }, (_, ch) => String.fromCodePoint(m._qv_glyph(ch)));
      m.webPresent = present;
      m.webYield = yieldNow;
      m.webKeyWait = () => new Promise((resolve) => {
        ++state.waits;
        state.waiting = true;
        keyWaiter = resolve;
      });
      const block = mode === "interactive" ? null : storedBlock();
      const bp = m._malloc(blockSize);
      if (block) m.HEAPU8.set(block, bp);
      m._qv_screen_setup(speed, clockMs(), bp, block ? blockSize : 0);
      m._free(bp);
      const args = ["quenvar"].concat(mode === "interactive" ? ["-i"] : mode === "record" ? ["QUILLPEN"] : []);
      const argv = quenvarArgv(m, args).argv;  // kept for the whole run
      screenEl.focus();
      m.ccall("qv_screen_run", "number", ["number", "number"], [args.length, argv], { async: true })
        .then(ended, (e) => {
          if (e && e.name === "ExitStatus") ended(e.status);
          else { notice("The converter stopped: " + e); ended(-1); }
        });
    });
  }

  // One compiled module, two instances: the screen's, and the function's
  // (each with a machine of its own, so a conversion never disturbs the screen).
  function moduleOptions(compiled) {
    return {
      instantiateWasm: (imports, done) => {
        WebAssembly.instantiate(compiled, imports).then((inst) => done(inst, compiled));
        return {};
      },
    };
  }

  // --- the conversion form -----------------------------------------------------
  function formArgs(f) {
    const o = [];
    const corr = f.correlation.value === "free" ? f.number.value.trim() : f.correlation.value;
    if (corr) o.push("--correlation", corr);
    o.push("--bearers", f.bearers.value, "--month-base", f.base.value);
    if (f.dmy.checked) o.push("--dmy");
    const entry = f.entry.value.trim();
    if (f.kind.value === "lc") {
      const m = /^(\S+)\s+([+-]\d+)$/.exec(entry);
      o.push("lc", ...(m ? [m[1], m[2]] : [entry]));
    } else if (f.kind.value === "date") {
      o.push("date", entry.replace(/[gjGJ]$/, "") + f.calendar.value);
    } else {
      o.push("round", entry);
      if (f.from.value.trim() || f.to.value.trim()) o.push(f.from.value.trim(), f.to.value.trim());
    }
    return o;
  }
  window.quenvarFormArgs = () => formArgs($("form"));

  function formUpdate() {
    const f = $("form");
    for (const el of document.querySelectorAll(".for-date")) el.hidden = f.kind.value !== "date";
    for (const el of document.querySelectorAll(".for-round")) el.hidden = f.kind.value !== "round";
    for (const el of document.querySelectorAll(".for-free")) el.hidden = f.correlation.value !== "free";
  }

  function startForm(fn) {
    const f = $("form");
    f.addEventListener("change", formUpdate);
    formUpdate();
    f.addEventListener("submit", (e) => {
      e.preventDefault();
      const r = fn.runText(formArgs(f));
      const out = $("answer");
      out.textContent = r.stdout + r.stderr;
      out.classList.toggle("answer-error", r.status !== 0);
      out.dataset.status = String(r.status);
    });
  }

  // --- start -----------------------------------------------------------------
  if (location.protocol === "file:") {
    notice("This page cannot run from a file: serve its folder over http, for example with " +
      "`make serve-web` (then open http://127.0.0.1:8023/), or put the folder on any web server.");
    return;
  }
  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    notice("This browser cannot run WebAssembly, which the converter needs: open the page in a " +
      "current browser (Chromium, Firefox or Safari) or turn WebAssembly on.");
    return;
  }
  window.quenvarReady = fetch("quenvar.wasm")
    .then((r) => { if (!r.ok) throw new Error("quenvar.wasm: " + r.status); return r.arrayBuffer(); })
    .then((bytes) => WebAssembly.compile(bytes))
    .then((compiled) => Promise.all([
      startScreen(compiled),
      quenvarLoad(moduleOptions(compiled)).then((fn) => { window.quenvar = fn; startForm(fn); }),
    ]))
    .catch((e) => notice("The converter could not start: " + e.message +
      ". Load the page again; if that does not help, build it again with `make web`."));
})();
