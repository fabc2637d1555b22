#!/usr/bin/env bash
# The autopilot's game, played by `furrow --autoplay` from a fresh profile.
#   whole:  on the game's own assets it wins all fifteen missions and all ten routes, exits 0.
#   broken: on a copy of the assets with two missions broken on purpose (mission 12's step text
#           names no language key; mission 14's market is walled in) it names mission 12 as
#           unguided and mission 14 as stuck, wins the others and exits non-zero.
# Usage: autoplay_test.sh PATH-TO-FURROW ASSETS-DIR whole|broken
set -uo pipefail
furrow="$1"
assets="$2"
mode="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $1"
  failures=$((failures + 1))
}

# The result line of mission N in the closing table (the last line that names it).
result_of() {
  grep -E "^$1 " "$work/run.out" | tail -n 1
}

case "$mode" in
whole)
  "$furrow" --autoplay all >"$work/run.out" 2>&1
  code=$?
  cat "$work/run.out"
  [[ $code -eq 0 ]] || fail "the game exited $code"
  grep -qx "25 of 25 won, .*" "$work/run.out" || fail "the table does not say 25 of 25 won"
  names=()
  for n in $(seq 1 15); do names+=("mission $n"); done
  for n in $(seq 1 10); do names+=("route $n"); done
  for name in "${names[@]}"; do
    [[ "$(result_of "$name")" =~ ^$name\ +won ]] || fail "$name: $(result_of "$name")"
  done
  "$furrow" --autoplay harvest >"$work/unknown.out" 2>&1
  code=$?
  [[ $code -eq 2 ]] || fail "an unknown player exited $code, not 2"
  grep -qF "knows no 'harvest'; it plays tractor passenger or all" "$work/unknown.out" ||
    fail "an unknown player is not named: $(cat "$work/unknown.out")"
  ;;
broken)
  cp -r "$assets" "$work/assets"
  python3 - "$work/assets/scenes/GamePlay.json" <<'PY' || exit 1
import json
import sys

path = sys.argv[1]
with open(path, encoding="utf-8") as f:
    scene = json.load(f)


def each(objects):
    for o in objects:
        yield o
        yield from each(o.get("children", []))


objects = list(each(scene["objects"]))
for o in objects:
    for c in o.get("components", []):
        if c["type"] == "MissionGuide" and c["mission"] == 12:
            c["steps"] = ["guide_no_such_text"]
# Four walls round mission 14's market, so that no way leads to it.
group = next(o for o in objects if o.get("id") == "lev9g")
market = next(o for o in objects if o.get("id") == "lev9gMarket")["position"]
for k, (dx, dz, sx, sz) in enumerate([(8, 0, 0.5, 17), (-8, 0, 0.5, 17),
                                      (0, 8, 17, 0.5), (0, -8, 17, 0.5)]):
    group["children"].append({
        "name": f"TestWall{k}", "position": [market[0] + dx, 1.5, market[2] + dz],
        "components": [{"type": "BoxCollider", "size": [sx, 3, sz]}]})
with open(path, "w", encoding="utf-8") as f:
    json.dump(scene, f, ensure_ascii=False)
PY
  "$furrow" --autoplay tractor --assets "$work/assets" >"$work/run.out" 2>&1
  code=$?
  cat "$work/run.out"
  [[ $code -ne 0 ]] || fail "the broken career exited 0"
  [[ "$(result_of "mission 12")" =~ ^mission\ 12\ +lost\ .*unguided ]] ||
    fail "mission 12 is not named unguided: $(result_of "mission 12")"
  [[ "$(result_of "mission 14")" =~ ^mission\ 14\ +lost\ .*stuck\ at\ \(-?[0-9]+,\ -?[0-9]+\)\ heading\ for ]] ||
    fail "mission 14 is not named stuck: $(result_of "mission 14")"
  grep -qx "13 of 15 won, .*" "$work/run.out" || fail "the others are not all won"
  ;;
*)
  echo "unknown mode $mode"
  exit 2
  ;;
esac
exit $((failures > 0))
