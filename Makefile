# Tolvo: the two commands a player or maintainer needs.
#   make play     install what building and playing need, build, bake the assets, open the game
#   make test     the same with what the tests need too, the web site (make web),
#                 then the whole test suite with the browser tests
#   make package  the same build, then the .deb (CPack) in the build folder
#   make test-arm64  the library and the suite cross-built for arm64 and run
#                    under qemu-user (maintainers; not part of `make test`)
#   make web      the game as a static web site in build-web/site
BUILD ?= build
WEB_BUILD ?= build-web
JOBS  ?= $(shell nproc)
TYPE  ?= Release
# The web game's own code is built for speed (its libraries are built for
# size by scripts/web-deps): at -Os it is 31 KB smaller to download but
# the first picture reaches the screen half a second later.
WEB_TYPE ?= Release
# Which packages scripts/install-deps sets up: play, or test (everything).
DEPS  ?= play
ARM64_BUILD   ?= build-arm64
ARM64_SYSROOT ?= $(CURDIR)/$(ARM64_BUILD)/sysroot

.PHONY: deps configure build play test test-arm64 bench package clean web

# The targets that need the test tools ask for them; the setting reaches
# their prerequisites too.
test bench: DEPS = test

deps:
	@scripts/install-deps $(DEPS)

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(TYPE) $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/tolvo $(ARGS)

# The browser tests (tests/browser) run on the site make web builds; the
# game's own test areas are also built for WebAssembly and run under node
# (ctest label wasm in the web build).
test: CMAKE_FLAGS = -DTOLVO_WEB_SITE=$(CURDIR)/$(WEB_BUILD)/site
test: build web
	@NODE_PATH=/usr/share/nodejs cmake -S . -B $(WEB_BUILD) -DTOLVO_WEB_TESTS=ON > /dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j $(JOBS) --target tolvo_wasm_tests
	cd $(BUILD) && ctest -j $(JOBS) --output-on-failure --timeout 1500 --no-tests=error
	cd $(WEB_BUILD) && ctest -L wasm -j $(JOBS) --output-on-failure --timeout 900 --no-tests=error

# Not run under qemu-user (README, "Maintainers"): the fuzzers (clang builds
# and runs them for the host), the real window under Xvfb (real-time play
# with held keys needs the game at full speed, which emulation does not
# give) and the .deb (dpkg-shlibdeps looks for the libraries of the machine
# it runs on). The JVM tests run on the arm64 Java runtime in the sysroot.
ARM64_SKIP_LABELS = ^(fuzz)$$
ARM64_SKIP_TESTS  = ^(DesktopUnderXvfb|install_package)$$
# Under qemu a shard of the sanitized monkey holds close to 1 GB: at most
# this many run at once, whatever JOBS is, so the run fits beside other work
# on a 24 GB machine (the shards share that many CTest locks).
ARM64_HEAVY_SHARDS ?= 4

# The host build gives the asset baker (the assets are baked on this machine);
# install-deps adds the cross toolchain, qemu and the arm64 sysroot.
test-arm64: configure
	@scripts/install-deps arm64 $(ARM64_SYSROOT)
	@cmake --build $(BUILD) -j $(JOBS) --target tolvo_baker
	@cmake -S . -B $(ARM64_BUILD) -DCMAKE_BUILD_TYPE=$(TYPE) \
	  -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
	  -DTOLVO_ARM64_SYSROOT=$(ARM64_SYSROOT) \
	  -DTOLVO_HOST_BAKER=$(CURDIR)/$(BUILD)/tools/baker/tolvo-baker \
	  -DTOLVO_BENCH=OFF -DTOLVO_HEAVY_SHARDS=$(ARM64_HEAVY_SHARDS) > /dev/null
	@cmake --build $(ARM64_BUILD) -j $(JOBS)
	@echo "test-arm64: not run under qemu-user:"
	@cd $(ARM64_BUILD) && { ctest -N -L '$(ARM64_SKIP_LABELS)'; ctest -N -R '$(ARM64_SKIP_TESTS)'; } \
	  | sed -n 's/^ *Test *#[0-9]*: /  /p'
	cd $(ARM64_BUILD) && QEMU_LD_PREFIX=$(ARM64_SYSROOT) \
	  ctest -j $(JOBS) --output-on-failure --timeout 3000 \
	  -LE '$(ARM64_SKIP_LABELS)' -E '$(ARM64_SKIP_TESTS)'

bench: build
	@scripts/run-bench $(BUILD)

# The web build: its libraries from Debian's source packages (cached in
# $(WEB_BUILD)/deps), the game built with emscripten, the site put together
# with the native build's baked assets. Debian's emscripten runs its tools
# with node, which needs Debian's module folder.
web: DEPS = web
web: build
	@JOBS=$(JOBS) scripts/web-deps $(WEB_BUILD)
	@NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=$(WEB_TYPE) \
	  -DTOLVO_WEB=ON -DTOLVO_WEB_DEPS=$(CURDIR)/$(WEB_BUILD)/deps/prefix \
	  -DTOLVO_HOST_BAKER=$(CURDIR)/$(BUILD)/tools/baker/tolvo-baker > /dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j $(JOBS) --target tolvo_web
	@scripts/web-site $(BUILD) $(WEB_BUILD)

package: build
	@cmake --build $(BUILD) --target package

clean:
	rm -rf $(BUILD) $(ARM64_BUILD) $(WEB_BUILD)
