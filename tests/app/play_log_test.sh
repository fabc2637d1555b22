#!/usr/bin/env bash
# The play command's log file and store: each run writes $XDG_STATE_HOME/furrow/furrow.log and
# keeps the two runs before it, error lines reach standard error, `--store` is used with
# `--headless`, and `print store` shows a value that is neither a 32-bit int nor a text.
# Usage: play_log_test.sh PATH-TO-FURROW FAULTS-DIR
set -uo pipefail
furrow="$1"
faults="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_STATE_HOME="$work/state" XDG_DATA_HOME="$work/data"
logs="$work/state/furrow"
failures=0

fail() {
  echo "FAIL: $1"
  failures=$((failures + 1))
}

printf 'print store\n' >"$work/print.play"

# A garbage store is set aside: the line is in the log file and on standard error.
printf 'not a store at all, just some bytes.......' >"$work/profile.sqlite"
"$furrow" --headless --store "$work/profile.sqlite" >"$work/run.out" 2>"$work/run.err" ||
  fail "the headless play exited $?"
grep -qF "set it aside as $work/profile.sqlite.corrupt-1" "$logs/furrow.log" ||
  fail "the set-aside store is not in the log file"
grep -qF "error: profile store $work/profile.sqlite" "$work/run.err" ||
  fail "the set-aside store is not on standard error"

# --headless played on the store given: the menu's defaults are in it.
"$furrow" --store "$work/profile.sqlite" --scenario "$work/print.play" >"$work/print.out" 2>&1
grep -qx 'store levels = 1' "$work/print.out" || fail "--headless did not use --store: $(cat "$work/print.out")"
[[ -e "$work/data/furrow/profile.sqlite" ]] && fail "--headless wrote the default store"

# Three more runs (each on a new profile, which the tour expects): the last three logs stay.
for run in 1 2 3; do
  "$furrow" --headless --store "$work/run$run.sqlite" >/dev/null 2>&1 || fail "run $run exited $?"
done
for kept in furrow.log furrow.log.1 furrow.log.2; do
  [[ -s "$logs/$kept" ]] || fail "no $kept"
done
[[ -e "$logs/furrow.log.3" ]] && fail "more than three logs are kept"
grep -qF "set it aside" "$logs/furrow.log.2" && fail "the oldest log was kept"

# A 64-bit value is shown for what it is not, and the other keys as they are.
cp "$faults/store-int64-value-print-store.sqlite" "$work/odd.sqlite"
"$furrow" --store "$work/odd.sqlite" --scenario "$work/print.play" >"$work/odd.out" 2>&1 ||
  fail "print store exited $?"
grep -qx 'store coins = (neither a 32-bit int nor a text)' "$work/odd.out" ||
  fail "coins: $(cat "$work/odd.out")"
grep -qx 'store levels = 7' "$work/odd.out" || fail "levels: $(cat "$work/odd.out")"
grep -qx 'store tractor = "green"' "$work/odd.out" || fail "tractor: $(cat "$work/odd.out")"

[[ $failures -eq 0 ]] && echo "log files, stores and print store as expected"
exit $((failures > 0))
