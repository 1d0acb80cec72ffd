#!/usr/bin/env bash
# Runs the benchmark programs that check goals (bench/support/Goals.h) in an optimised tree and
# names those whose figures were worse than twice a goal (exit status 3) or that failed otherwise.
#   scripts/run-benches.sh BUILD_DIR [benchmark arguments...]
# The arguments go to every program (default: three repetitions, the fastest counts).
set -uo pipefail

build="${1:?usage: run-benches.sh BUILD_DIR [benchmark arguments...]}"
shift
args=("$@")
if [ ${#args[@]} -eq 0 ]; then args=(--benchmark_repetitions=3); fi

programs=(
  core/fibers/core_fibers_bench
  core/bootstrap/core_bootstrap_bench
  engine/engine_scene_bench
  game/board/gameplay_bench
  runtime/json/runtime_json_bench
  services/liveops/features/liveops_features_bench
  services/liveops/features/liveops_features_lists_bench
  services/liveops/features/liveops_features_merge_bench
  services/sync/settings/sync_settings_bench
  services/sync/backup/sync_backup_bench
  game/progression/progression_bench
  services/web/request/web_request_bench
  services/liveops/features/liveops_features_schedule_bench
  game/map/streaming/map_streaming_bench
  game/inventory/inventory_bench
  game/sidefeatures/achievements/model/achievements_bench
  game/sidefeatures/gameevents/game_events_bench
  core/ecs/ecs_bench
  apps/match3/match3_bench
  apps/apps_game_bench
)

regressed=()
failed=()
for program in "${programs[@]}"; do
  path="$build/bench/$program"
  if [ ! -x "$path" ]; then
    failed+=("$program (not built)")
    continue
  fi
  echo "== $program"
  # Run from the program's folder, as the test programs are.
  (cd "$(dirname "$path")" && "./$(basename "$path")" "${args[@]}")
  status=$?
  if [ $status -eq 3 ]; then
    regressed+=("$program")
  elif [ $status -ne 0 ]; then
    failed+=("$program (exit status $status)")
  fi
done

echo
if [ ${#regressed[@]} -eq 0 ] && [ ${#failed[@]} -eq 0 ]; then
  echo "bench: every goal within twice its figure (${#programs[@]} programs)"
  exit 0
fi
for program in "${regressed[@]}"; do echo "bench: REGRESSION in $program (a figure worse than twice its goal, named above)"; done
for program in "${failed[@]}"; do echo "bench: FAILED $program"; done
exit 1
