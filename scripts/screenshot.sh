#!/usr/bin/env bash
# Makes docs/kelvar.png: kelvar with three timers (one running, one locked) in a private X
# server. Usage: scripts/screenshot.sh [path/to/kelvar]; without it, builds build/ in Release.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/scripts/common.sh"

kelvar=${1:-}
if [ -z "$kelvar" ]; then
    install_packages
    configure_and_build build Release -DKELVAR_TESTS=OFF -DKELVAR_BENCH=OFF
    kelvar=$ROOT/build/kelvar
fi
command -v import >/dev/null || fail "import is missing: sudo apt-get install imagemagick"

source "$ROOT/tests/e2e/lib.sh"
begin_journey "$kelvar"
# 1 h 49 min running, 55 min stopped, 3 h 12 min stopped and locked.
write_settings <<'INI'
[Kellomaro]
Horizontal=0

[Timer1]
Time=-0.076300
Name=Writing the report
Lock=0

[Timer2]
Time=0.038200
Name=Team meeting
Lock=0

[Timer3]
Time=0.133400
Name=Support (own)
Lock=1
INI
start_kelvar
# Wait for the first tick so the running label has just been redrawn, pointer out of the way.
xdotool mousemove 0 0
sleep 1.5
import -window "$MAIN_WINDOW" "$ROOT/docs/kelvar.png" || fail "taking the screenshot"
step "Wrote docs/kelvar.png"
