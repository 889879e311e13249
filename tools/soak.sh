#!/usr/bin/env bash
# make soak: the whole loop on autopilot for an hour of virtual time (boot, menu,
# showroom, every level in turn, outcome screens, adverts at a fill of 0.5), in a
# throwaway data folder. Fails on a crash, an error line that is not one of the game's
# named traces, or resident memory that grows after the first ten minutes.
set -euo pipefail
bin="$1"
seconds="${2:-3600}"
here="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
keep="${SOAK_KEEP:-}"
trap '[ -n "$keep" ] || rm -rf "$work"' EXIT
mkdir -p "$work/home"

python3 "$here/tools/soak_check.py" script "$seconds" > "$work/soak.txt"
start=$(date +%s.%N)
status=0
HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" XDG_CONFIG_HOME="$work/home/.config" \
XDG_CACHE_HOME="$work/home/.cache" XDG_STATE_HOME="$work/home/.local/state" \
  "$bin" --headless --autopilot --ad-fill 0.5 --seed 7 --data-dir "$work/data" --script "$work/soak.txt" \
  --until "$seconds" --log "$work/soak.log" --analytics "$work/analytics.jsonl" >/dev/null 2>"$work/stderr.txt" ||
  status=$?
end=$(date +%s.%N)
[ -n "$keep" ] && echo "soak: files kept in $work"
python3 "$here/tools/soak_check.py" check "$work/soak.log" "$status" "$start" "$end" \
  "$here/tools/soak_allowed_errors.txt" "$work/stderr.txt"
