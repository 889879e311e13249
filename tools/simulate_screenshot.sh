#!/usr/bin/env bash
# The README's picture of the simulator's page: the bundled configuration against the
# same document with adDelay 90, rendered by headless Chromium (Debian's chromium
# package; not part of the set-up, since only this picture needs it).
set -euo pipefail
skyway=${1:-build/bin/skyway}
out=${2:-docs/screenshots/simulate_report.png}
sessions=${SESSIONS:-100}
command -v chromium >/dev/null || { echo "needs Debian's chromium: apt-get install chromium" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sed 's/adDelay="30"/adDelay="90"/' assets/config/AdsetupXML.xml > "$work/AdsetupXML-delay90.xml"
"$skyway" --simulate "$sessions" --config-url assets/config/AdsetupXML.xml --compare "$work/AdsetupXML-delay90.xml" \
  --seed 1 --report "$work/report.html"
HOME="$work" chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --window-size=940,1780 \
  --screenshot="$work/shot.png" "file://$work/report.html" 2>/dev/null
mkdir -p "$(dirname "$out")"
cp "$work/shot.png" "$out"
echo "wrote $out"
