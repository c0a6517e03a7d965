// What the web tests share: where the built page and the native program
// are, a seeded random source, and the native program run as a user runs it.
"use strict";
const path = require("path");
const fs = require("fs");
const { spawnSync } = require("child_process");

const top = path.resolve(__dirname, "..", "..");
// The folder `make web` builds, and the native program of the normal build.
const site = path.resolve(process.env.QUENVAR_SITE || path.join(top, "build-web", "site"));
let native = path.resolve(process.env.QUENVAR_NATIVE || path.join(top, "build", "bin", "quenvar"));

// A small seeded generator (mulberry32), so a failure can be run again.
function random(seed) {
  let a = seed >>> 0;
  const next = function () {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  next.int = function (lo, hi) { return lo + Math.floor(next() * (hi - lo + 1)); };
  next.pick = function (list) { return list[Math.floor(next() * list.length)]; };
  return next;
}

// The environment of a native run: nothing of the developer's settings.
function cleanEnv(extra) {
  const env = { PATH: process.env.PATH || "/usr/bin:/bin", LC_ALL: "C", TZ: "UTC" };
  return Object.assign(env, extra || {});
}

// The native program with these arguments and standard input.
function runNative(args, input, env) {
  const r = spawnSync(native, args, { input: input || "", env: cleanEnv(env), maxBuffer: 1 << 28 });
  if (r.error) throw r.error;
  return { status: r.status, stdout: r.stdout, stderr: r.stderr };
}

// Runs f with another native program (a copy holding another settings block).
function runNativeAt(program, f) {
  const was = native;
  native = program;
  try { return f(); } finally { native = was; }
}

function missing() {
  if (!fs.existsSync(path.join(site, "quenvar.wasm"))) return "no web build at " + site + " (make web)";
  if (!fs.existsSync(native)) return "no native program at " + native + " (make build)";
  return null;
}

module.exports = { top, site, native, random, runNative, runNativeAt, cleanEnv, missing };
