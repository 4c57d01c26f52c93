# Thin wrapper over CMake: the two commands of the README, and a few more.
#   make demo       build tarnwick and start it in a demo FS5 root (demo/fs5)
#                   that is set up and holds sample panels, sounds, aircraft
#   make demo-fresh the same in a fresh root (demo/fs5-fresh): see the setup
#   make demo-old   the same in a root of the old 2.1 layout (demo/fs5-old)
#   make test       build and run every test
#   make install    install tarnwick into PREFIX (default /usr/local)
#   make package    a Debian package (checked by lintian when it is there) in
#                   PKG_BUILD, and the Windows zip in PKG_WIN_BUILD when the
#                   MinGW-w64 cross compiler is there
#   make bench      build the benchmarks in BENCH_BUILD (Release) and run them
BUILD ?= build
BENCH_BUILD ?= build-bench
PKG_BUILD ?= build-pkg
PKG_WIN_BUILD ?= build-pkg-win64
PREFIX ?= /usr/local
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build demo demo-fresh demo-old test install package bench clean

all: build

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS)

demo: build
	@test -d demo/fs5 || { $(BUILD)/make_fs5_root demo/fs5 && \
	  (cd demo/fs5 && ../../$(BUILD)/tarnwick < /dev/null > /dev/null) && \
	  $(BUILD)/make_fs5_root demo/fs5 --samples; }
	cd demo/fs5 && ../../$(BUILD)/tarnwick

demo-fresh: build
	@test -d demo/fs5-fresh || $(BUILD)/make_fs5_root demo/fs5-fresh
	cd demo/fs5-fresh && ../../$(BUILD)/tarnwick

demo-old: build
	@test -d demo/fs5-old || $(BUILD)/make_fs5_root demo/fs5-old --old
	cd demo/fs5-old && ../../$(BUILD)/tarnwick

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

package:
	cmake -S . -B $(PKG_BUILD) -DCMAKE_BUILD_TYPE=Release -DTARNWICK_TESTS=OFF -DTARNWICK_STATIC=OFF
	cmake --build $(PKG_BUILD) -j $(JOBS)
	cd $(PKG_BUILD) && cpack -G DEB
	@if command -v lintian >/dev/null; then lintian --fail-on error,warning $(PKG_BUILD)/tarnwick_*.deb && echo "lintian: no errors, no warnings"; fi
	@if command -v x86_64-w64-mingw32-g++-posix >/dev/null; then \
	  cmake -S . -B $(PKG_WIN_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	    -DCMAKE_BUILD_TYPE=Release -DTARNWICK_TESTS=OFF && \
	  cmake --build $(PKG_WIN_BUILD) -j $(JOBS) && \
	  (cd $(PKG_WIN_BUILD) && cpack -G ZIP); \
	else echo "no MinGW-w64 cross compiler (g++-mingw-w64-x86-64-posix): no Windows zip"; fi

# Every benchmark, from the one build folder (CMake keeps their list); each
# prints its figures beside their floors (bench/README.md).
bench:
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DTARNWICK_TESTS=OFF -DTARNWICK_BENCH=ON
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target run_benches

clean:
	rm -rf $(BUILD)
