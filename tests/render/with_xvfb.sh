#!/usr/bin/env bash
# Runs a command on a display of its own: Xvfb chooses a free display number itself and reports
# it (-displayfd), so test runs side by side never pick the same one, as `xvfb-run -a` can; it
# does not reset when a client leaves, which would refuse the next one for a moment.
set -euo pipefail
fifo="$(mktemp -u)"
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp -noreset 3>"$fifo" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -f "$fifo"' EXIT
read -r display <"$fifo"
DISPLAY=":$display" "$@"
