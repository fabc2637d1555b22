#!/usr/bin/env bash
# Checks `furrow --describe`: a class's fields with their types and its operations with their
# argument kinds; the whole list holds the engine's classes and the game's; an unknown class is
# an error that names it. Usage: describe_test.sh PATH-TO-FURROW
set -uo pipefail
furrow="$1"
failures=0

fail() {
  echo "FAIL: $1"
  failures=$((failures + 1))
}

# expect_line OUTPUT LINE: the output holds LINE as a whole line.
expect_line() {
  grep -qxF -- "$2" <<<"$1" || fail "no line '$2'"
}

tractor="$("$furrow" --describe GamePlayTractor)" || fail "--describe GamePlayTractor exited $?"
expect_line "$tractor" "GamePlayTractor"
expect_line "$tractor" "  field envir: object"
expect_line "$tractor" "  field storeUrl: text"
expect_line "$tractor" "  operation PausePanel()"
expect_line "$tractor" "  operation rateus()"
[[ "$(grep -c '^[^ ]' <<<"$tractor")" == 1 ]] || fail "--describe GamePlayTractor shows other classes"

menu="$("$furrow" --describe MainMenu)" || fail "--describe MainMenu exited $?"
expect_line "$menu" "  process-wide levelNo: int"

all="$("$furrow" --describe)" || fail "--describe exited $?"
expect_line "$all" "Button"
expect_line "$all" "GamePlayTractor"
expect_line "$all" "  start-up Health.Initialize"

errors="$("$furrow" --describe NoSuchClass 2>&1 >/dev/null)"
status=$?
[[ $status != 0 ]] || fail "--describe NoSuchClass exited 0"
grep -qF "'NoSuchClass'" <<<"$errors" || fail "the error does not name the class: '$errors'"

if ((failures > 0)); then
  echo "$failures checks failed"
  exit 1
fi
echo "furrow --describe: all checks passed"
