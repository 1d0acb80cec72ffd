#!/usr/bin/env bash
# Builds and runs a configured build folder's tests a batch of test folders at a time:
#   scripts/run-suite.sh BUILD_DIR BATCHES JOBS KEEP [CTEST_ARGS...]
# SUITE_FOLDERS="tests/fuzz ..." runs only those test folders (their programs already built), and
# SUITE_COUNTS=FILE gets a line "BUILD_DIR N" with the number of tests that passed.
# Every test program links its libraries statically, and a sanitized one is large, so the
# sanitizer legs of `make test` would otherwise hold about a hundred of them at once. Here the
# libraries stay, and each batch's programs are removed once its tests pass (unless KEEP is 1);
# a batch's tests run while the next batch builds, so the disk holds two batches of programs at a
# time. A failing batch keeps its programs and stops the run.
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

# Runs a batch's tests, folder by folder, into one log; adds the count of tests that passed to
# $counted. Printed whole once the batch is done, so it does not mix with the next batch's build.
# A case that times out runs once more: the next batch builds meanwhile, and once, on a machine
# of 8 cores, every case of one program (a second's work) printed nothing and timed out together.
# A case that hangs each time still fails; one that fails does not run again. For the same reason
# a folder runs once more when one of its programs could not list its tests in the time a test
# gets (on CI, the same program of half a second's work, while the last batch linked). Either
# failure prints the machine's memory and pressure, so that the next one says what stalled.
run_batch_tests() {
  local log="$1"
  shift
  local folder count status
  for folder in "$@"; do
    status=0
    run_folder_tests "$folder" > "$log.folder" 2>&1 || status=$?
    if [ "$status" -ne 0 ] && grep -q "Error running test executable" "$log.folder" &&
       grep -q "Process terminated due to timeout" "$log.folder"; then
      { cat "$log.folder"
        echo "run-suite: a program in $folder did not list its tests in time; the folder runs once more"
        machine_state; } >> "$log"
      status=0
      run_folder_tests "$folder" > "$log.folder" 2>&1 || status=$?
    fi
    cat "$log.folder" >> "$log"
    if [ "$status" -ne 0 ]; then
      machine_state >> "$log"
      return 1
    fi
    count="$(sed -n 's/.* tests failed out of \([0-9]*\)$/\1/p' "$log.folder")"
    echo "${count:-0}" >> "$counted"
  done
}

run_folder_tests() {
  (cd "$build/$1" && ctest -j "$jobs" --output-on-failure --timeout 300 --repeat after-timeout:2 \
     --no-tests=ignore \
     "${ctest_args[@]}")
}

# What may stall a program: memory, writes waiting for the disk, and the largest processes.
machine_state() {
  local kind
  echo "run-suite: the machine at $(date -u +%T):"
  grep -E '^(MemAvailable|Dirty|Writeback):' /proc/meminfo || true
  for kind in memory io cpu; do
    if [ -r "/proc/pressure/$kind" ]; then sed "s/^/  $kind /" "/proc/pressure/$kind"; fi
  done
  ps -eo rss=,comm= --sort=-rss | awk 'NR <= 5 { printf "  %6d MB %s\n", $1 / 1024, $2 }' || true
}

# Only the programs go: the libraries under these folders (the headless fixture, say) are linked by
# later batches.
# A listed folder may sit inside another one's (tests/game/levels/attempts in tests/game/levels),
# and its programs belong to its own batch, which may be building or testing meanwhile.
remove_programs() {
  local folder other
  local prune=()
  [ "$keep" = 1 ] && return 0
  for folder in "$@"; do
    prune=()
    for other in "${folders[@]}"; do
      [[ "$other" == "$folder"/* ]] && prune+=(-path "$build/$other" -prune -o)
    done
    find "$build/$folder" "${prune[@]}" -type f -perm -u+x -exec sh -c \
      'head -c 4 "$1" | grep -q "ELF" && rm -f "$1"' _ {} \;
  done
}

counted="$(mktemp)"
logs="$(mktemp -d)"
trap 'rm -rf "$counted" "$logs"' EXIT

# Waits for the batch whose tests run in the background, prints its log, and removes its programs.
testing=""
tested=()
finish_batch() {
  [ -n "$testing" ] || return 0
  local status=0
  wait "$testing" || status=$?
  cat "$logs/batch.log"
  rm -f "$logs/batch.log" "$logs/batch.log.folder"
  testing=""
  if [ "$status" -ne 0 ]; then
    echo "run-suite: tests failed in ${tested[*]}" >&2
    exit 1
  fi
  remove_programs "${tested[@]}"
}

# A batch's tests run while the next batch builds, so the cores that a batch's last programs and
# tests leave idle build the next one; the disk holds at most two batches of programs.
per=$(( (${#folders[@]} + batches - 1) / batches ))
for ((first = 0; first < ${#folders[@]}; first += per)); do
  batch=("${folders[@]:first:per}")
  if ! cmake --build "$build" -j "$jobs" --target "${batch[@]/%//all}"; then
    finish_batch
    exit 1
  fi
  finish_batch
  run_batch_tests "$logs/batch.log" "${batch[@]}" &
  testing=$!
  tested=("${batch[@]}")
done
finish_batch
ran="$(awk '{ sum += $1 } END { print sum + 0 }' "$counted")"

# A whole folder of tests that no longer registers any is a fault, not a pass.
if [ "$ran" -eq 0 ]; then
  echo "run-suite: no tests ran in $build" >&2
  exit 1
fi
echo "run-suite: $ran tests passed in $build"
if [ -n "${SUITE_COUNTS:-}" ]; then echo "$build $ran" >> "$SUITE_COUNTS"; fi
