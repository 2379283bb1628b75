#!/usr/bin/env bash
# Takes a screenshot of the application under a virtual X display.
#   scripts/screenshot.sh OUT.png SECONDS [corvane arguments...]
set -euo pipefail
out=$1; wait_s=$2; shift 2
here=$(cd "$(dirname "$0")/.." && pwd)
bin=${CORVANE_BIN:-$here/build/corvane}
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  "$0" "${@:3}" & pid=$!
  sleep "$2"
  xwd -root -silent | convert xwd:- png:"$1"
  kill $pid; wait $pid 2>/dev/null || true
' "$bin" "$out" "$wait_s" "$@"
