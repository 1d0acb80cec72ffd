#!/usr/bin/env bash
# Builds and runs a configured build folder's tests a batch of test folders at a time:
#   scripts/run-suite.sh BUILD_DIR BATCHES JOBS KEEP [CTEST_ARGS...]
# SUITE_FOLDERS="tests/fuzz ..." runs only those test folders (their programs already built), and
# SUITE_COUNTS=FILE gets a line "BUILD_DIR N" with the number of tests that passed.
# Every test program links its libraries statically, and a sanitized one is large, so the
# sanitizer legs of `make test` would otherwise hold about a hundred of them at once. Here the
# libraries stay, and each batch's programs are removed once its tests pass (unless KEEP is 1),
# so the disk holds one batch of programs at a time. A failing batch keeps its programs and stops
# the run.
set -euo pipefail

build="${1:?build folder}"
batches="${2:?number of batches}"
jobs="${3:?jobs}"
keep="${4:?keep (0 or 1)}"
shift 4
ctest_args=("$@")

# The top-level test folders, as the build lists them; each holds its own nested test folders.
if [ -n "${SUITE_FOLDERS:-}" ]; then
  read -r -a folders <<< "$SUITE_FOLDERS"
else
  mapfile -t folders < <(sed -n 's/^subdirs("\(tests\/[^"]*\)")$/\1/p' "$build/CTestTestfile.cmake")
fi
if [ ${#folders[@]} -eq 0 ]; then
  echo "run-suite: no test folders listed in $build/CTestTestfile.cmake" >&2
  exit 1
fi

# The programs that are no test's (the command line, the atlas maker) are built first.
if [ -z "${SUITE_FOLDERS:-}" ]; then
  cmake --build "$build" -j "$jobs" --target apps/all
fi

per=$(( (${#folders[@]} + batches - 1) / batches ))
ran=0
for ((first = 0; first < ${#folders[@]}; first += per)); do
  batch=("${folders[@]:first:per}")
  cmake --build "$build" -j "$jobs" --target "${batch[@]/%//all}"
  for folder in "${batch[@]}"; do
    log="$(mktemp)"
    if ! (cd "$build/$folder" && ctest -j "$jobs" --output-on-failure --timeout 300 --no-tests=ignore \
            "${ctest_args[@]}" | tee "$log"); then
      rm -f "$log"
      exit 1
    fi
    count="$(sed -n 's/.* tests failed out of \([0-9]*\)$/\1/p' "$log")"
    ran=$((ran + ${count:-0}))
    rm -f "$log"
  done
  if [ "$keep" != 1 ]; then
    # Only the programs go: the libraries under these folders (the headless fixture, say) are
    # linked by later batches.
    for folder in "${batch[@]}"; do
      find "$build/$folder" -type f -perm -u+x -exec sh -c \
        'head -c 4 "$1" | grep -q "ELF" && rm -f "$1"' _ {} \;
    done
  fi
done

# A whole folder of tests that no longer registers any is a fault, not a pass.
if [ "$ran" -eq 0 ]; then
  echo "run-suite: no tests ran in $build" >&2
  exit 1
fi
echo "run-suite: $ran tests passed in $build"
if [ -n "${SUITE_COUNTS:-}" ]; then echo "$build $ran" >> "$SUITE_COUNTS"; fi
