// A static server for the page's folder on 127.0.0.1, for a user (make
// serve-web) and for the browser tests, which start and stop it themselves.
//     node web/serve.js [FOLDER] [PORT]      (port 0: any free port)
// Only files inside the folder are served; nothing is written.
"use strict";
const http = require("http");
const fs = require("fs");
const path = require("path");

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8", ".wasm": "application/wasm", ".png": "image/png",
  ".json": "application/json", ".txt": "text/plain; charset=utf-8",
};

// Starts serving root; answers a promise of { server, port, url }.
function serve(root, port) {
  root = path.resolve(root);
  const server = http.createServer((req, res) => {
    let rel;
    try {
      rel = decodeURIComponent(new URL(req.url, "http://127.0.0.1").pathname);
    } catch (e) {
      res.writeHead(400).end();
      return;
    }
    if (rel.endsWith("/")) rel += "index.html";
    const file = path.resolve(root, "." + rel);
    if (file !== root && !file.startsWith(root + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.readFile(file, (err, data) => {
      if (err) {
        res.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
        return;
      }
      res.writeHead(200, {
        "Content-Type": types[path.extname(file)] || "application/octet-stream",
        "Cache-Control": "no-cache",
      });
      res.end(data);
    });
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port || 0, "127.0.0.1", () => {
      const p = server.address().port;
      resolve({ server, port: p, url: "http://127.0.0.1:" + p + "/" });
    });
  });
}

module.exports = { serve };

if (require.main === module) {
  const root = process.argv[2] || path.join(__dirname, "..", "build-web", "site");
  const port = Number(process.argv[3] || 8023);
  serve(root, port).then((s) => {
    console.log("serving " + path.resolve(root) + " at " + s.url + " (Ctrl-C stops)");
  }, (e) => {
    console.error("serve: " + e.message);
    process.exit(1);
  });
}
