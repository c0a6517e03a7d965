// A headless Chromium for the tests, driven by puppeteer-core (which never
// downloads a browser): the system's chromium, found on PATH or named by
// QUENVAR_CHROMIUM, with a fresh profile, against a server on 127.0.0.1
// that the test starts and stops.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { execFileSync } = require("child_process");
const { serve } = require("../serve.js");
const { site } = require("./common.js");

function chromiumPath() {
  if (process.env.QUENVAR_CHROMIUM) return process.env.QUENVAR_CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", "command -v " + name], { encoding: "utf8" }).trim();
    } catch (e) { /* not this one */ }
  }
  return null;
}

// Why the browser tests cannot run here, or null.
function browserMissing() {
  if (!fs.existsSync(path.join(site, "index.html"))) return "no web build at " + site + " (make web)";
  if (!chromiumPath()) return "chromium not found (apt-get install chromium, or set QUENVAR_CHROMIUM)";
  try { require.resolve("puppeteer-core"); } catch (e) { return "puppeteer-core not installed (npm ci in web/)"; }
  return null;
}

// Starts the server and the browser: { browser, url, close() }.  Everything
// started here stops in close().
async function start() {
  const puppeteer = require("puppeteer-core");
  const srv = await serve(site, 0);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "quenvar-chromium-"));
  const args = ["--headless=new", "--disable-gpu", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--no-first-run", "--disable-dev-shm-usage",
    "--user-data-dir=" + profile];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(), headless: true, args, timeout: 60000, protocolTimeout: 120000,
  });
  const close = async () => {
    try { await browser.close(); } catch (e) { /* already gone */ }
    await new Promise((r) => srv.server.close(r));
    srv.server.closeAllConnections && srv.server.closeAllConnections();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { browser, url: srv.url, close };
}

// A page opened at the site's address with this query, the converter started.
async function open(b, query) {
  const page = await b.browser.newPage();
  await page.setViewport({ width: 1280, height: 900 });
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  await page.goto(b.url + (query || ""), { waitUntil: "load" });
  await page.waitForFunction(() => window.quenvarReady !== undefined);
  await page.evaluate(() => window.quenvarReady);
  page.errors = errors;
  return page;
}

module.exports = { start, open, browserMissing, chromiumPath };
