# Tolvo: the two commands a player or maintainer needs.
#   make play     install what building and playing need, build, bake the assets, open the game
#   make test     the same with what the tests need too, then the whole test suite
#   make package  the same build, then the .deb (CPack) in the build folder
BUILD ?= build
JOBS  ?= $(shell nproc)
TYPE  ?= Release
# Which packages scripts/install-deps sets up: play, or test (everything).
DEPS  ?= play

.PHONY: deps configure build play test bench package clean

# The targets that need the test tools ask for them; the setting reaches
# their prerequisites too.
test bench: DEPS = test

deps:
	@scripts/install-deps $(DEPS)

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(TYPE) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/tolvo $(ARGS)

test: build
	cd $(BUILD) && ctest -j $(JOBS) --output-on-failure --timeout 1500 --no-tests=error

bench: build
	@scripts/run-bench $(BUILD)

package: build
	@cmake --build $(BUILD) --target package

clean:
	rm -rf $(BUILD)
