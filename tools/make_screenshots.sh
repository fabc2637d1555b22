#!/usr/bin/env bash
# Takes the README's screenshots with the furrow program's --screenshot, in a window under Xvfb:
# the main menu of a new player, then the garage, the mission list, a mission under way, a
# complete panel, a failed panel under its continue panel and a passenger route's complete
# panel, each after its script in tools/screenshots/.
set -euo pipefail

root="$(cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.." && pwd)"
furrow="${FURROW:-$root/build/app/furrow}"
out="$root/docs/screenshots"
mkdir -p "$out"
shoot() {
  xvfb-run -a -s "-screen 0 1280x720x24" "$furrow" --screenshot "$out/$1.png" "${@:2}"
}
shoot main_menu --after 4
for script in garage missions mission complete failed_continue route_complete; do
  shoot "$script" --scenario "$root/tools/screenshots/$script.play" --after 0.5
done
shoot main_menu_portrait --size 720 1280 --after 4
