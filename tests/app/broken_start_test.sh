#!/usr/bin/env bash
# A scene list or first scene that cannot be loaded opens an error screen naming the file and
# the fault, and the program ends with exit code 4, never by abort. Uses the fault inputs under
# tests/faults/. Usage: broken_start_test.sh PATH-TO-FURROW FAULTS-DIR (run on a display);
# $FURROW_TEST_PRELOAD, when set, is preloaded into the program (the sanitized build's GL driver).
set -uo pipefail
furrow="$1"
faults="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $1"
  failures=$((failures + 1))
}

# check NAME LIST-TEXT SCENE-FILE EXPECTED: a windowed run on those files shows the error.
check() {
  local name="$1" list="$2" scene="$3" expected="$4"
  local assets="$work/$name"
  mkdir -p "$assets/scenes"
  printf '%s' "$list" >"$assets/scenes/list.json"
  [[ -n "$scene" ]] && cp "$scene" "$assets/scenes/MainMenu.json"
  LD_PRELOAD="${FURROW_TEST_PRELOAD:-}" "$furrow" --assets "$assets" --screenshot "$work/$name.png" >"$work/$name.out" 2>"$work/$name.err"
  local code=$?
  [[ $code -eq 4 ]] || fail "$name: exit code $code, not 4: $(cat "$work/$name.err")"
  grep -qF -- "$expected" "$work/$name.err" || fail "$name: no '$expected' in: $(cat "$work/$name.err")"
  [[ -s "$work/$name.png" ]] || fail "$name: no picture of the error screen"
}

main_menu='{"scenes": [{"name": "MainMenu", "file": "MainMenu.json"}]}'
check overflow_min "$main_menu" "$faults/scene-number-overflow-min.json" \
  "MainMenu.json: [json.exception.out_of_range.406] number overflow parsing '1e999'"
check overflow_fuzzed "$main_menu" "$faults/scene-number-overflow-fuzzed.json" \
  "MainMenu.json: [json.exception.out_of_range.406]"
check template_not_text "$main_menu" "$faults/scene-template-not-text.json" \
  "MainMenu.json: \"template\" must be a text, got 5"
check layer_40 "$(cat "$faults/list-layer-40.json")" "" \
  "list.json: layers: \"40\": layer 40 is not one of 0-31"
check garbled_list '{"scenes": [' "" "list.json: [json.exception.parse_error"
check layer_name '{"scenes": [], "layers": {"eight": "Radar"}}' "" \
  "list.json: layers: \"eight\": a layer key must be a number"
check no_scenes '{"scenes": []}' "" "no scene at position 0 of the scene list"

# Headless, a broken list ends the scenario with its error line and the script-error code.
printf 'frames 1\n' >"$work/one.play"
"$furrow" --assets "$work/layer_40" --scenario "$work/one.play" >"$work/headless.out" 2>&1
code=$?
[[ $code -eq 2 ]] || fail "headless: exit code $code, not 2"
grep -qF 'layer 40 is not one of 0-31' "$work/headless.out" || fail "headless: no error line"

[[ $failures -eq 0 ]] && echo "all broken starts reported"
exit $((failures > 0))
