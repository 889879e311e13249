#!/usr/bin/env bash
# make fuzz: runs every libFuzzer target of fuzz/ side by side for SECONDS each, growing
# a working corpus in the build folder from the seeds kept in fuzz/corpus/. Fails when a
# target finds a crash, a hang (20 s on one input) or a sanitizer report; the input that
# did it is left in BUILD/fuzz-artifacts/TARGET/.
set -uo pipefail
build="$(cd "$1" && pwd)"
seconds="${2:-60}"
here="$(cd "$(dirname "$0")/.." && pwd)"
targets=()
for src in "$here"/fuzz/fuzz_*.cpp; do
  name="$(basename "$src" .cpp)"
  targets+=("${name#fuzz_}")
done
# Scratch folders (data folders, HOME) live in memory when they can: the settings
# target's database syncs every write, and a disk would make that its whole cost.
scratch="$build/fuzz-tmp"
[ -d /dev/shm ] && [ -w /dev/shm ] && scratch="/dev/shm/skyway-fuzz-$$"
mkdir -p "$scratch"
trap 'rm -rf "$scratch"' EXIT
pids=()
# Seeds kept elsewhere in the tree, read but never written.
extra_seeds() {
  case "$1" in
    image_decoder) echo "$here/tests/platform/image/fixtures" ;;
    json_parse) echo "$here/fuzz/corpus/scene_loader" ;;
  esac
}
for t in "${targets[@]}"; do
  rm -rf "$build/fuzz-artifacts/$t"
  mkdir -p "$build/fuzz-corpus/$t" "$build/fuzz-artifacts/$t"
  dict=()
  [ -f "$here/fuzz/dict/$t.dict" ] && dict=(-dict="$here/fuzz/dict/$t.dict")
  TMPDIR="$scratch" ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1" \
    "$build/bin/fuzz_$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 "${dict[@]}" \
    -artifact_prefix="$build/fuzz-artifacts/$t/" "$build/fuzz-corpus/$t" "$here/fuzz/corpus/$t" $(extra_seeds "$t") \
    >"$build/fuzz-$t.log" 2>&1 &
  pids+=($!)
done
failed=0
printf "%-16s %12s %10s %s\n" target executions exec/s result
for i in "${!targets[@]}"; do
  t="${targets[$i]}"
  wait "${pids[$i]}"
  status=$?
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$build/fuzz-$t.log" | tail -1 | awk '{print $2}')
  rate=$(( ${runs:-0} / (seconds > 0 ? seconds : 1) ))
  found=$(find "$build/fuzz-artifacts/$t" -type f | wc -l)
  result="clean"
  if [ "$status" -ne 0 ] || [ "$found" -ne 0 ]; then
    result="FAILED (status $status, see $build/fuzz-$t.log and $build/fuzz-artifacts/$t/)"
    failed=1
  fi
  printf "%-16s %12s %10s %s\n" "$t" "${runs:-?}" "${rate:-?}" "$result"
done
exit $failed
