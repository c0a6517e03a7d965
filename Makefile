# The two commands of the README: `make demo` and `make check`.
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all demo check build build-asan build-fuzz pictures clean

all: build

build:
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOOLKIT_WERROR=ON $(CMAKE_FLAGS) >/dev/null
	cmake --build build -j $(JOBS)

build-asan:
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTOOLKIT_SANITIZE=ON -DTOOLKIT_WERROR=ON -DTOOLKIT_BENCH=OFF $(CMAKE_FLAGS) >/dev/null
	cmake --build build-asan -j $(JOBS)

# The fuzz targets, built with clang; the suite runs each a fixed number of times.
build-fuzz:
	cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DTOOLKIT_FUZZ=ON -DTOOLKIT_WERROR=OFF -DTOOLKIT_BENCH=OFF $(CMAKE_FLAGS) >/dev/null
	cmake --build build-fuzz --target fuzz_all -j $(JOBS)

# Builds everything and starts the converter's self-running demonstration.
demo: build
	@if [ -x build/bin/quenvar ]; then exec build/bin/quenvar; \
	else echo "Built every program in build/bin; the converter quenvar is not built yet."; fi

# Builds and runs every test twice, a normal build and one under
# AddressSanitizer and UndefinedBehaviorSanitizer, then a short run of every
# fuzz target.
check: build build-asan build-fuzz
	cd build && ctest --output-on-failure -j $(JOBS)
	cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)
	cd build-fuzz && ctest -L fuzz --output-on-failure -j $(JOBS)

# Draws the README's pictures of the converter again from the program as built.
pictures: build
	cmake --build build --target pictures

clean:
	rm -rf build build-asan build-fuzz
