# Tolvo: the two commands a player or maintainer needs.
#   make play   install what is missing, build, bake the assets, open the game
#   make test   the same set-up, then the whole test suite
BUILD ?= build
JOBS  ?= $(shell nproc)
TYPE  ?= Release

.PHONY: deps configure build play test bench clean

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(TYPE) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/tolvo $(ARGS)

test: build
	cd $(BUILD) && ctest -j $(JOBS) --output-on-failure --timeout 1500

bench: build
	@scripts/run-bench $(BUILD)

clean:
	rm -rf $(BUILD)
