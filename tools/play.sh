#!/usr/bin/env bash
# Starts the game in a window when there is a display, and a headless demo run otherwise.
set -euo pipefail
bin="$1"; shift || true
here="$(cd "$(dirname "$0")/.." && pwd)"
args=()
# Until the boot scene exists, the dev demo scene stands in for the game.
[ -f "$here/assets/scenes/Boot.json" ] || args+=(--scene "$here/assets/scenes/dev/demo.json")
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$bin" "${args[@]}" "$@"
fi
echo "play: no display found; running a headless demo for 30 s of game time"
exec "$bin" --headless --until 30 "${args[@]}" "$@"
