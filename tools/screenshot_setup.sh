# Sourced by the screenshot scripts once `bin`, `out` and `here` are set: moves to the tree,
# checks for the virtual display, and gives the runs a throwaway folder ($tmp, gone at exit)
# that holds everything they write, the driver's shader cache too, so that nothing touches
# the player's own profile.
cd "$here"
mkdir -p "$out"
if ! command -v xvfb-run >/dev/null; then
  echo "screenshots: xvfb-run is missing (apt-get install xvfb)" >&2
  exit 1
fi
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
export HOME="$tmp/home" XDG_DATA_HOME="$tmp/xdg" XDG_CONFIG_HOME="$tmp/config" XDG_CACHE_HOME="$tmp/cache"
mkdir -p "$HOME" "$XDG_DATA_HOME"
