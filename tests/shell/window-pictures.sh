#!/bin/sh
# Takes pictures of the running program for a person to look at: the main window under a
# virtual display, once as it opens and once with two palettes open (kept open from an earlier
# run in its window settings). Writes main-window.png and main-window-palette.png into the
# output folder. Skipped (status 77) where the virtual display or the screen grabber is missing.
set -u
program="$1"
out="$2"
command -v xvfb-run >/dev/null 2>&1 && command -v import >/dev/null 2>&1 || {
  echo "xvfb-run or import (ImageMagick) missing: no pictures"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state"
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
mkdir -p "$out" "$XDG_CONFIG_HOME/velmora"

# picture <file> <window settings or empty>
picture() {
  if [ -n "$2" ]; then printf '%s\n' "[MainWindow]" "Geometry=0,0,1240,760" "$2" \
    > "$XDG_CONFIG_HOME/velmora/window.conf"; fi
  xvfb-run -a -s "-screen 0 1280x800x24" sh -c '
    "$1" "$2" & pid=$!
    sleep 8
    # The grabber can fail on a busy machine; try again before giving up.
    for try in 1 2 3; do
      import -window root "$3" && [ -s "$3" ] && break
      echo "screen grab $try failed"; sleep 2
    done
    kill $pid || { echo "the program ended before its picture was taken"; exit 1; }' \
    sh "$program" "$work/sample.zdm" "$out/$1" || return 1
  [ -s "$out/$1" ] || { echo "FAIL: no picture $1"; return 1; }
}

: > "$work/sample.zdm"
picture main-window.png "Palettes=" || exit 1
picture main-window-palette.png "Palettes=161,179" || exit 1
echo "ok: $out/main-window.png $out/main-window-palette.png"
