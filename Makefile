# The README's two commands: `make play` and `make test`.
BUILD_DIR ?= build
BUILD_TYPE ?= Debug
JOBS ?= $(shell nproc)
# `make play` boots the whole game and plays three levels of the saga map; a play again over
# the same folder resumes. PLAY_ARGS chooses another job: make play PLAY_ARGS="play level-05 --seed 7 --json".
PLAY_ARGS ?= game --seed 1 --levels 3 --data $(BUILD_DIR)/play
# Seconds each fuzz target runs, in `make fuzz` and in the fuzz leg of `make test` (0 skips them).
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?= json level prefs settings
CLANG_CC ?= clang-16
CLANG_CXX ?= clang++-16
# Line tables only: enough for every stack trace the tests and sanitizers print, and a third of
# the disk of full debug information (`make build DEBUG_INFO=-g` for a debugger's build).
DEBUG_INFO ?= -g1
# 1 keeps the sanitizer and clang trees after their legs pass; by default they are removed, so a
# run of `make test` needs room for one build at a time, not three (ccache keeps their objects).
KEEP_LEG_BUILDS ?= 0
DEBUG_FLAGS := -DCMAKE_C_FLAGS_DEBUG=$(DEBUG_INFO) -DCMAKE_CXX_FLAGS_DEBUG=$(DEBUG_INFO)
# The sanitizer legs build and run their tests this many batches of test folders at a time, each
# batch's programs removed once it passes (scripts/run-suite.sh): sanitized programs are large.
SUITE_BATCHES ?= 6
# Links at once in the sanitized trees. Their programs are up to 1.3 GB and mold already links each
# one on every core; eight at once map some 6 GB each, and write a batch's programs to the disk in
# bursts while the batch before runs its tests.
LINK_JOBS ?= 2
LINK_POOL := -DCMAKE_JOB_POOLS=link=$(LINK_JOBS) -DCMAKE_JOB_POOL_LINK=link

SANITIZE_DIR := build-sanitize
FUZZ_DIR := build-fuzz
# Any sanitizer report ends the program with a failure, so ctest counts it.
SANITIZER_ENV := ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 \
                 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
CTEST := ctest -j $(JOBS) --output-on-failure --timeout 300 --no-tests=error

.PHONY: play test test-debug test-sanitize test-fuzz test-clang-all fuzz fuzz-configure build configure deps bench-deps bench clean

deps:
	@./scripts/install-deps.sh

# RapidJSON, for the JSON benchmark's yardstick only: without it that side is skipped.
bench-deps:
	@./scripts/install-deps.sh bench || echo "RapidJSON is not installed; the JSON benchmark runs without it"

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(DEBUG_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

play: build
	@$(BUILD_DIR)/apps/bubbles $(PLAY_ARGS)

# Two legs, one after the other, each stopping the run when it fails, then each leg's wall time:
# every test once under AddressSanitizer and UndefinedBehaviorSanitizer (g++), then the fuzz leg
# (clang 16: the fuzz targets with the libraries they link, their corpus tests, each target for
# FUZZ_SECONDS). The fuzz leg is skipped, with a note, where clang 16 and libFuzzer are missing.
# The legs remove their trees once they pass (the compiler cache keeps the objects); `make play`
# builds the debug tree it runs. test-debug and test-clang-all are the other ways to run the suite.
test:
	@./scripts/run-legs.sh test-sanitize test-fuzz

test-debug: build
	@echo "== Debug leg (g++)"
	@cd $(BUILD_DIR) && $(CTEST)

test-sanitize: deps
	@echo "== Sanitizer leg (g++, ASan + UBSan) in $(SANITIZE_DIR)/"
	@cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBUBBLES_SANITIZE=ON -DBUBBLES_BENCHMARKS=OFF \
	  $(DEBUG_FLAGS) $(LINK_POOL) >/dev/null
	@$(SANITIZER_ENV) ./scripts/run-suite.sh $(SANITIZE_DIR) $(SUITE_BATCHES) $(JOBS) $(KEEP_LEG_BUILDS)
	@if [ "$(KEEP_LEG_BUILDS)" != 1 ]; then rm -rf $(SANITIZE_DIR); fi

# The fuzz targets, what they link and their corpus tests, built by clang with both sanitizers and
# libFuzzer's coverage marks; then each target for FUZZ_SECONDS.
test-fuzz: deps
	@if ! ./tests/fuzz/run-fuzzers.sh --available $(CLANG_CXX); then \
	  echo "== Fuzz leg skipped: $(CLANG_CXX) with libFuzzer is not installed (scripts/install-deps.sh brings it)"; \
	else \
	  echo "== Fuzz leg (clang, ASan + UBSan, fuzz targets and their corpus tests) in $(FUZZ_DIR)/" && \
	  $(MAKE) --no-print-directory fuzz-configure && \
	  cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_corpus_tests $(addprefix fuzz_,$(FUZZ_TARGETS)) && \
	  $(SANITIZER_ENV) SUITE_FOLDERS=tests/fuzz ./scripts/run-suite.sh $(FUZZ_DIR) 1 $(JOBS) 1 && \
	  ./tests/fuzz/run-fuzzers.sh $(FUZZ_DIR) $(FUZZ_SECONDS) $(FUZZ_TARGETS) && \
	  if [ "$(KEEP_LEG_BUILDS)" != 1 ]; then rm -rf $(FUZZ_DIR); fi; \
	fi

# The whole tree built by clang 16 with both sanitizers and the fuzzer's coverage marks, and the
# whole suite run under it: what the fuzz leg of `make test` leaves out, for a check by hand.
test-clang-all: deps
	@./tests/fuzz/run-fuzzers.sh --available $(CLANG_CXX) || \
	  { echo "$(CLANG_CXX) with libFuzzer is needed: apt-get install clang-16 libclang-rt-16-dev" >&2; exit 1; }
	@echo "== Clang leg (clang, ASan + UBSan, the whole tree) in $(FUZZ_DIR)/"
	@$(MAKE) --no-print-directory fuzz-configure
	@$(SANITIZER_ENV) ./scripts/run-suite.sh $(FUZZ_DIR) $(SUITE_BATCHES) $(JOBS) $(KEEP_LEG_BUILDS)
	@if [ "$(KEEP_LEG_BUILDS)" != 1 ]; then rm -rf $(FUZZ_DIR); fi

# The fuzz targets alone: `make fuzz FUZZ_SECONDS=600 FUZZ_TARGETS=json`.
fuzz: deps
	@./tests/fuzz/run-fuzzers.sh --available $(CLANG_CXX) || \
	  { echo "$(CLANG_CXX) with libFuzzer is needed: apt-get install clang-16 libclang-rt-16-dev" >&2; exit 1; }
	@$(MAKE) --no-print-directory fuzz-configure
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))
	@./tests/fuzz/run-fuzzers.sh $(FUZZ_DIR) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

fuzz-configure:
	@CC=$(CLANG_CC) CXX=$(CLANG_CXX) cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	  -DBUBBLES_FUZZ=ON -DBUBBLES_TESTS=ON -DBUBBLES_BENCHMARKS=OFF $(DEBUG_FLAGS) $(LINK_POOL) >/dev/null

# Benchmarks want an optimised build of their own. The programs with goals then run, and those
# whose figures are worse than twice a goal are named (BENCH_RUN=0 only builds; BENCH_ARGS go to
# every program). CI does not run benchmarks.
BENCH_RUN ?= 1
BENCH_ARGS ?= --benchmark_repetitions=3
bench: deps bench-deps
	@cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUBBLES_TESTS=OFF >/dev/null
	@cmake --build build-release -j $(JOBS)
	@if [ "$(BENCH_RUN)" != 0 ]; then ./scripts/run-benches.sh build-release $(BENCH_ARGS); fi

clean:
	@rm -rf $(BUILD_DIR) build-release $(SANITIZE_DIR) $(FUZZ_DIR)
