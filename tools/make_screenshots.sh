#!/usr/bin/env bash
# Takes the README's screenshots with the furrow program's --screenshot, in a window under Xvfb:
# the main menu of a new player, then the garage (on the red, a locked and a just-bought
# tractor), the mission list (and a card just unlocked), the loading screen, a mission under way
# and paused, a complete panel, a failed panel under its continue panel, the route list, a
# passenger route under way, from the driver's seat, paused and complete, and the legacy menu,
# each after its script in tools/screenshots/; then each again on a
# 720 × 1280 portrait screen ("*_portrait.png"); and the garage, the mission list, a mission and
# its complete panel in English, on the channel "overseas" ("*_en.png").
set -euo pipefail

root="$(cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.." && pwd)"
furrow="${FURROW:-$root/build/app/furrow}"
out="$root/docs/screenshots"
mkdir -p "$out"
shoot() {
  xvfb-run -a -s "-screen 0 1280x1280x24" "$furrow" --screenshot "$out/$1.png" "${@:2}"
}
scripts="garage garage_locked garage_bought missions mission_unlocked loading mission
  mission_pause complete failed_continue publisher_levels route route_driver route_pause
  route_complete legacy_menu"
shoot main_menu --after 4
for script in $scripts; do
  shoot "$script" --scenario "$root/tools/screenshots/$script.play" --after 0.5
done
for script in garage missions mission complete; do
  shoot "${script}_en" --channel overseas --scenario "$root/tools/screenshots/$script.play" \
    --after 0.5
done
# The modelled world: the garage in each tractor colour, missions 1, 6, 10 and 12 at their
# start, passenger routes 1 and 5 under way ("world/*.png").
mkdir -p "$out/world"
for script in "$root"/tools/screenshots/world/*.play; do
  shoot "world/$(basename "$script" .play)" --scenario "$script" --after 0.5
done
# A script's own screen line sets its screen size; --size alone sets only the window's.
portrait="$(mktemp -d)"
trap 'rm -rf "$portrait"' EXIT
shoot main_menu_portrait --size 720 1280 --after 4
for script in $scripts; do
  { echo "screen 720 1280"; cat "$root/tools/screenshots/$script.play"; } >"$portrait/$script.play"
  shoot "${script}_portrait" --size 720 1280 --scenario "$portrait/$script.play" --after 0.5
done
