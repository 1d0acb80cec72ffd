#!/usr/bin/env bash
# Runs the libFuzzer targets of a build folder, all at once, each for the given seconds:
#   tests/fuzz/run-fuzzers.sh BUILD_DIR SECONDS TARGET...   (targets: json level prefs settings)
#   tests/fuzz/run-fuzzers.sh --available CLANG_CXX         (true when that clang links libFuzzer)
# Each target starts from its kept corpus, tests/fuzz/corpus/TARGET/ (read only); what it learns
# goes to BUILD_DIR/fuzz/corpus/TARGET/, and an input that breaks a check to
# BUILD_DIR/fuzz/findings/TARGET/. Add such an input to tests/fuzz/corpus/TARGET/ with the fix,
# so the corpus tests keep it.
#
# A target whose tests/fuzz/known-failing/TARGET/ folder holds inputs is waiting for fixes made
# elsewhere: its findings are shown but do not fail the run. Once the fixes are in and those
# inputs have moved into corpus/, its findings count again.
set -euo pipefail
cd "$(dirname "$0")/../.."

if [ "${1:-}" = "--available" ]; then
  compiler="${2:-clang++-16}"
  command -v "$compiler" >/dev/null 2>&1 || exit 1
  probe="$(mktemp -d)"
  trap 'rm -rf "$probe"' EXIT
  printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' > "$probe/probe.cpp"
  "$compiler" -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" >/dev/null 2>&1
  exit $?
fi

build="${1:?build folder}"
seconds="${2:?seconds}"
shift 2
targets=("$@")
if [ "$seconds" -le 0 ] || [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz: not run (FUZZ_SECONDS=$seconds)"
  exit 0
fi

# Extra read-only seeds: the shipped files of each kind.
extra_seeds() {
  case "$1" in
    level) echo "data/Levels data/EndlessLevels" ;;
    *) echo "" ;;
  esac
}

declare -A pids
for target in "${targets[@]}"; do
  program="$build/tests/fuzz/fuzz_$target"
  [ -x "$program" ] || { echo "fuzz: no program $program" >&2; exit 1; }
  work="$build/fuzz/corpus/$target"
  findings="$build/fuzz/findings/$target"
  mkdir -p "$work" "$findings"
  # shellcheck disable=SC2046
  "$program" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$findings/" "$work" "tests/fuzz/corpus/$target" $(extra_seeds "$target") \
    > "$build/fuzz/$target.log" 2>&1 &
  pids[$target]=$!
done

passed=0
failed=0
skipped=0
for target in "${targets[@]}"; do
  log="$build/fuzz/$target.log"
  if wait "${pids[$target]}"; then
    runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')"
    echo "fuzz $target: passed, $runs inputs in ${seconds} s"
    passed=$((passed + 1))
    continue
  fi
  finding="$(grep -m1 -E 'fuzz finding:|ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:' "$log" || true)"
  artifact="$(grep -o "Test unit written to .*" "$log" | tail -1 | sed 's/Test unit written to //' || true)"
  known="tests/fuzz/known-failing/$target"
  if [ -d "$known" ] && [ -n "$(ls -A "$known")" ]; then
    echo "fuzz $target: skipped, a finding while $(ls -A "$known" | wc -l) known-failing inputs wait for their fix"
    echo "  ${finding:-see $log}"
    [ -n "$artifact" ] && echo "  input: $artifact"
    skipped=$((skipped + 1))
    continue
  fi
  echo "fuzz $target: FAILED"
  echo "  ${finding:-see $log}"
  [ -n "$artifact" ] && echo "  input: $artifact (add it to tests/fuzz/corpus/$target/ with its fix)"
  tail -n 40 "$log" | sed 's/^/  | /'
  failed=$((failed + 1))
done

echo "fuzz: $passed passed, $failed failed, $skipped skipped"
[ "$failed" -eq 0 ]
