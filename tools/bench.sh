#!/usr/bin/env bash
# Runs every benchmark program that the build produced, then the stress scene through
# skyway-bench as a player-side run: its report line and the wall time of a minute of play.
set -euo pipefail
build="$1"
status=0
for b in "$build"/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_counters_tabular=true || status=1
done
if [ -x "$build/bin/skyway-bench" ]; then
  echo "== skyway-bench --headless --scene assets/scenes/bench/stress_level.json --until 60"
  data=$(mktemp -d); trap 'rm -rf "$data"' EXIT
  start=$(date +%s.%N)
  "$build/bin/skyway-bench" --headless --scene assets/scenes/bench/stress_level.json --until 60 \
    --data-dir "$data" 2>&1 | grep "stress:" || status=1
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" 'BEGIN { printf "wall %.3f s\n", e - s }'
fi
exit $status
