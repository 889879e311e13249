#!/usr/bin/env bash
# Starts the game in a window when there is a display, and a headless demo run otherwise.
set -euo pipefail
bin="$1"; shift || true
here="$(cd "$(dirname "$0")/.." && pwd)"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$bin" "$@"
fi
# The demo keeps its progress in a folder of its own, so a player's saved game is untouched.
demo_data="$(mktemp -d)"
trap 'rm -rf "$demo_data"' EXIT
echo "play: no display found; running the headless demo (the whole loop on autopilot)"
"$bin" --headless --autopilot --data-dir "$demo_data" --script "$here/tools/demo_script.txt" --until 60 "$@"
