#!/usr/bin/env bash
# Renders each level's start and a view halfway along it, and the showroom, in a real
# window on a virtual display (Xvfb, Mesa's software renderer), into docs/screenshots/.
# Each level is driven by the autopilot with a different car, so all five cars show.
set -euo pipefail
bin="${1:-build/bin/skyway}"
out="${2:-docs/screenshots}"
here="$(cd "$(dirname "$0")/../.." && pwd)"
source "$here/tools/screenshot_setup.sh"

shoot() {  # shoot NAME SCRIPT ARGS...
  local name="$1" script="$2"
  shift 2
  printf '%b' "$script" >"$tmp/$name.txt"
  LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" \
    "$bin" --window-size 1280x720 --data-dir "$tmp/data-$name" --log "$tmp/$name.log" \
    --script "$tmp/$name.txt" "$@" >/dev/null 2>&1 || true
  grep -h "screenshot:" "$tmp/$name.log" || echo "screenshots: $name wrote nothing" >&2
}

for n in 1 2 3 4 5 6 7 8 9 10; do
  car=$(( (n - 1) % 5 + 1 ))
  par=$(python3 -c "import json,sys; print(json.load(open(sys.argv[1]))['par'])" "$(printf 'assets/levels/level%02d.json' "$n")")
  mid=$(python3 -c "print(round($par * 0.4, 1))")
  shoot "level$n" "1.5 screenshot $out/level${n}_start.png\n$mid screenshot $out/level${n}_mid.png\n$(python3 -c "print($mid + 0.5)") quit\n" \
    --level "$n" --car "$car" --autopilot --until 120
done
# The showroom, then each further car after a press of the next button.
script="2 screenshot $out/showroom_1.png\n"
for k in 2 3 4 5; do
  script+="$((k * 3 - 3)) click Canvas/NextBtn\n$((k * 3 - 1)) screenshot $out/showroom_$k.png\n"
done
shoot showroom "${script}15 quit\n" --scene CarSelection --until 30
