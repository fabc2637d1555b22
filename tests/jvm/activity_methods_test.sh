#!/usr/bin/env bash
# The host methods the channel bridge calls, with their Java types, are carried alike by the
# compiled ChannelHost and DevActivity and by the Android activity's source (which needs the
# Android SDK to compile, so its declarations are read as text).
# Usage: activity_methods_test.sh JAVAP JAR ANDROID_ACTIVITY_SOURCE
set -euo pipefail
javap="$1" jar="$2" activity="$3"

contract=(
  "boolean getReward()" "void openVideo()" "void showTip(java.lang.String)"
  "java.lang.String getChannel()" "int getAge()" "int getStatus()" "int getPlan()"
  "boolean getAdProj()" "void changeState(int)" "void exit()" "void moreGame()"
  "void clickYS()" "void openNativeIcon()" "void closeNativeIcon()" "void wuchu()"
)

failed=0
for class in com.furrow.game.ChannelHost com.furrow.game.DevActivity; do
  methods="$("$javap" -public -cp "$jar" "$class")"
  for method in "${contract[@]}"; do
    if ! grep -qF "public $method;" <<<"$methods"; then
      echo "$class lacks public $method"
      failed=1
    fi
  done
done
# The source writes String where javap writes java.lang.String, and names its parameters.
declared="$(grep -oE 'public [A-Za-z.]+ [A-Za-z]+\([^)]*\)' "$activity" |
  sed -E 's/\(([A-Za-z.]+) [A-Za-z]+\)/(\1)/; s/\bString\b/java.lang.String/g')"
for method in "${contract[@]}"; do
  if ! grep -qxF "public $method" <<<"$declared"; then
    echo "$activity lacks public $method"
    failed=1
  fi
done
exit "$failed"
