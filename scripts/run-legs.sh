#!/usr/bin/env bash
# Runs the legs of `make test` one after another, each as `make <leg>`, and prints each leg's wall
# time, the tests each ran and the total at the end. The first leg that fails stops the run.
#   scripts/run-legs.sh LEG...
set -uo pipefail

counts="$(mktemp)"
trap 'rm -f "$counts"' EXIT
export SUITE_COUNTS="$counts"

start=$(date +%s)
lines=()
for leg in "$@"; do
  leg_start=$(date +%s)
  if ! "${MAKE:-make}" --no-print-directory "$leg"; then
    echo "== $leg failed after $(( $(date +%s) - leg_start )) s" >&2
    exit 1
  fi
  lines+=("$(printf '%-16s %5d s' "$leg" $(( $(date +%s) - leg_start )))")
done

echo "== Wall time of each leg"
printf '  %s\n' "${lines[@]}"
printf '  %-16s %5d s\n' total $(( $(date +%s) - start ))
# The sanitizer leg runs the whole suite (the corpus tests included); the fuzz leg runs the corpus
# tests again under clang. The whole suite's count is the run's.
while read -r build count; do
  echo "  tests passed in $build: $count"
done < "$counts"
suite="$(awk 'NR == 1 { print $2 }' "$counts")"
echo "tests: ${suite:-0} passed, 0 failed"
