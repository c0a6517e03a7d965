# The commands of the README: `make demo`, `make check`, `make package` and
# `make pictures`.  Builds are quiet: their output goes to <build>/build.log
# and is shown only when something fails.
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
MAKEFLAGS += --no-print-directory

.PHONY: all demo check build build-asan build-fuzz package pictures clean web serve-web web-archive web-deps web-picture bench-web

all: build

build:
	@echo "building build/ (RelWithDebInfo, warnings as errors)"
	@tools/quiet.sh build/build.log sh -c 'cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOOLKIT_WERROR=ON $(CMAKE_FLAGS) && cmake --build build -j $(JOBS)'

build-asan:
	@echo "building build-asan/ (Debug, AddressSanitizer and UndefinedBehaviorSanitizer)"
	@tools/quiet.sh build-asan/build.log sh -c 'cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTOOLKIT_SANITIZE=ON -DTOOLKIT_WERROR=ON -DTOOLKIT_BENCH=OFF $(CMAKE_FLAGS) && cmake --build build-asan -j $(JOBS)'

# The fuzz targets, built with clang; the suite runs each a fixed number of times.
build-fuzz:
	@echo "building build-fuzz/ (clang, libFuzzer targets)"
	@tools/quiet.sh build-fuzz/build.log sh -c 'cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DTOOLKIT_FUZZ=ON -DTOOLKIT_WERROR=OFF -DTOOLKIT_BENCH=OFF $(CMAKE_FLAGS) && cmake --build build-fuzz --target fuzz_all -j $(JOBS)'

# The converter for web browsers, with Debian's emscripten: a folder of
# static files, build-web/site (web/CMakeLists.txt).  emcc's optimizer finds
# its JavaScript modules through NODE_PATH.
web:
	@echo "building build-web/ (emscripten)"
	@tools/quiet.sh build-web/build.log sh -c 'export NODE_PATH=$${NODE_PATH:-/usr/share/nodejs}; \
	  emcmake cmake -S web -B build-web -DCMAKE_BUILD_TYPE=Release && cmake --build build-web -j $(JOBS)'

# The browser tests' packages, as web/package-lock.json has them (npm ci),
# installed again only when the lockfile changed.
web-deps:
	@if [ ! -f web/node_modules/.package-lock.json ] || [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then \
	  echo "installing web/node_modules (npm ci)"; \
	  tools/quiet.sh build-web/npm.log sh -c 'cd web && npm ci --no-audit --no-fund'; fi

# The README's picture of the page, taken by the headless Chromium.
web-picture: web web-deps
	@tools/quiet.sh build-web/picture.log node web/picture.js docs/images/web.png
	@echo "picture of the page drawn into docs/images/web.png"

# The benchmark of the page and the function against the native program.
bench-web: build web web-deps
	@node bench/web/web_bench.js

# Serves the page on http://127.0.0.1:8023/ (PORT=... for another port).
PORT ?= 8023
serve-web: web
	@node web/serve.js build-web/site $(PORT)

# Builds and starts the converter's self-running demonstration.
demo: build
	@if [ -x build/bin/quenvar ]; then exec build/bin/quenvar; \
	else echo "Built every program in build/bin; the converter quenvar is not built yet."; fi

# Builds and runs every test twice, a normal build and one under
# AddressSanitizer and UndefinedBehaviorSanitizer, then a short run of every
# fuzz target, then the browser suite (the web build in node and a headless
# Chromium; skipped, and said so, where emscripten or Chromium is missing);
# ends with one summary of the four.
check: build build-asan build-fuzz
	@tools/check.sh $(JOBS)

# The Debian package: a Release build with Debian's flags (dpkg-buildflags
# with every hardening feature), tested (lintian checks the package in the
# tests), then packaged: build-deb/*.deb, under umask 022 so that its
# directories are open to all whatever the umask of the one who makes it.
package:
	@echo "building build-deb/ (Debian's build flags)"
	@tools/quiet.sh build-deb/build.log sh -c '\
	  export DEB_BUILD_MAINT_OPTIONS=hardening=+all; \
	  CFLAGS="$$(dpkg-buildflags --get CFLAGS) $$(dpkg-buildflags --get CPPFLAGS)" \
	  CXXFLAGS="$$(dpkg-buildflags --get CXXFLAGS) $$(dpkg-buildflags --get CPPFLAGS)" \
	  LDFLAGS="$$(dpkg-buildflags --get LDFLAGS)" \
	  cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=Release -DTOOLKIT_WERROR=ON -DTOOLKIT_BENCH=OFF $(CMAKE_FLAGS) && \
	  cmake --build build-deb -j $(JOBS)'
	@echo "testing build-deb/ (log: build-deb/check.log)"
	@tools/quiet.sh build-deb/check.log sh -c 'cd build-deb && ctest --output-on-failure --repeat until-pass:2 -j $(JOBS)'
	@tools/quiet.sh build-deb/cpack.log sh -c 'umask 022 && cd build-deb && cpack -G DEB'
	@ls build-deb/*.deb
	@if command -v emcc >/dev/null 2>&1; then $(MAKE) web-archive; \
	else echo "no web archive: emcc not found (apt-get install emscripten)"; fi

# The page's folder as an archive, ready to unpack on any web server.
web-archive: web
	@tools/quiet.sh build-web/archive.log sh -c 'umask 022 && rm -rf build-web/quenvar-web && \
	  cp -R build-web/site build-web/quenvar-web && \
	  tar --sort=name --owner=0 --group=0 --numeric-owner -czf build-web/quenvar-web.tar.gz -C build-web quenvar-web'
	@ls build-web/quenvar-web.tar.gz

# Draws the README's pictures of the converter again from the program as built.
pictures: build
	@tools/quiet.sh build/pictures.log cmake --build build --target pictures
	@echo "pictures drawn into docs/images"
	@if command -v emcc >/dev/null 2>&1 && command -v chromium >/dev/null 2>&1; then $(MAKE) web-picture; \
	else echo "no picture of the page: emcc or chromium not found"; fi

clean:
	rm -rf build build-asan build-fuzz build-deb build-web
