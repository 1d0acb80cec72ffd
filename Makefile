# The README's two commands: `make play` and `make test`.
BUILD_DIR ?= build
BUILD_TYPE ?= Debug
JOBS ?= $(shell nproc)
PLAY_ARGS ?= play level-01 --auto

.PHONY: play test build configure deps bench-deps bench clean

deps:
	@./scripts/install-deps.sh

# RapidJSON, for the JSON benchmark's yardstick only: without it that side is skipped.
bench-deps:
	@./scripts/install-deps.sh bench || echo "RapidJSON is not installed; the JSON benchmark runs without it"

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

play: build
	@$(BUILD_DIR)/apps/bubbles $(PLAY_ARGS)

test: build
	@cd $(BUILD_DIR) && ctest -j $(JOBS) --output-on-failure --timeout 300

# Benchmarks want an optimised build of their own.
bench: deps bench-deps
	@cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUBBLES_TESTS=OFF >/dev/null
	@cmake --build build-release -j $(JOBS)

clean:
	@rm -rf $(BUILD_DIR) build-release
