#!/usr/bin/env bash
# Shoots the game's screens as a player meets them, in a real window on a virtual display
# (Xvfb, Mesa's software renderer), into docs/screenshots/: menu, settings, showroom (an
# open and a locked car), level selection after a finished level, a level with its HUD, its
# pause page, LevelComplete and LevelFail, and the menu, a level and the level grid at 1024x768 and
# 2400x1080. Every shot is halved so the files stay small.
# Each run gets a throwaway data folder; nothing touches the player's own.
set -euo pipefail
bin="${1:-build/bin/skyway}"
out="${2:-docs/screenshots}"
here="$(cd "$(dirname "$0")/.." && pwd)"
source "$here/tools/screenshot_setup.sh"
shot_list=()

# shoot NAME WxH SCRIPT ARGS...: runs the game with the script; SCRIPT's "@NAME" stands for
# the file the shot goes to.
shoot() {
  local name="$1" size="$2" script="$3"
  shift 3
  local w="${size%x*}" h="${size#*x}"
  printf '%b' "${script//@/$out/}" >"$tmp/$name.txt"
  LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 ${w}x${h}x24" \
    "$bin" --window-size "$size" --data-dir "$tmp/data-$name" --log "$tmp/$name.log" \
    --script "$tmp/$name.txt" "$@" >/dev/null 2>&1 || true
  local wrote
  wrote=$(grep -ho "screenshot: wrote [^ ]*" "$tmp/$name.log" | cut -d' ' -f3 || true)
  if [ -z "$wrote" ]; then
    echo "screenshots: $name wrote nothing (see the log above)" >&2
    tail -5 "$tmp/$name.log" >&2 || true
    return 0
  fi
  for f in $wrote; do shot_list+=("$f"); echo "screenshots: $f"; done
}

# The front end. The menu writes the first-run defaults; runs start there rather than at the
# boot flow, whose privacy notice and menu advert would cover the screens.
shoot menu 1280x720 "1.5 screenshot @menu.png\n2 click Canvas/MenuPage/SettingsBtn\n2.7 screenshot @settings.png\n3 quit\n" \
  --scene MenuScene --until 10
shoot showroom 1280x720 "1 click Canvas/MenuPage/PlayBtn\n2.5 screenshot @showroom.png\n3 click Canvas/NextBtn\n4.5 screenshot @showroom_locked.png\n5 quit\n" \
  --scene MenuScene --until 10
# Level 1 chosen through the screens and finished on the autopilot: the level with its HUD,
# its result, then the grid with the next level open and the best time.
shoot finish 1280x720 "1 click Canvas/MenuPage/PlayBtn\n2.5 click Canvas/SelectBtn\n4 click Canvas/Grid/Level1\n\
9 screenshot @level_hud.png\n9.5 key p\n10 screenshot @pause.png\n10.5 key p\n34 screenshot @level_complete.png\n34.5 click Canvas/NextBtn\n36 click Canvas/SelectBtn\n\
37.5 screenshot @level_selection.png\n38 quit\n" --scene MenuScene --autopilot --until 45
shoot fail 1280x720 "1.5 screenshot @level_fail.png\n2 quit\n" --scene LevelFail --until 10
# Other window shapes: 4:3 and a phone's 20:9.
for size in 1024x768 2400x1080; do
  shoot "shape$size" "$size" "1.5 screenshot @menu_$size.png\n2 click Canvas/MenuPage/PlayBtn\n3.5 click Canvas/SelectBtn\n5 screenshot @level_selection_$size.png\n5.5 quit\n" \
    --scene MenuScene --until 10
  shoot "level$size" "$size" "5 screenshot @level_$size.png\n5.5 quit\n" --level 4 --car 5 --autopilot --until 20
done

for f in "${shot_list[@]}"; do python3 tools/shrink_png.py "$f"; done
echo "screenshots: ${#shot_list[@]} shots in $out"
