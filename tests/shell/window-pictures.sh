#!/bin/sh
# Takes pictures of the running program for a person to look at: the main window under a
# virtual display with a document that holds text, formulas, a table and a picture, once as it
# opens and once with a formula palette open (kept open from an earlier run in its window
# settings). Writes main-window-xvfb.png and main-window-xvfb-palette.png into the output folder.
# Both are checked against a picture of the window with an empty document, so that a document
# that does not load or paint, or a palette that does not show, fails. Skipped (status 77) where
# the virtual display or ImageMagick is missing.
#
# The document is written first by the program SAMPLE_DOCUMENT_WRITER names, with the picture
# file SAMPLE_PICTURE names in it.
#
#   window-pictures.sh <program> <output folder>
set -u
for tool in Xvfb import compare identify; do
  command -v "$tool" >/dev/null 2>&1 || { echo "$tool missing: no pictures"; exit 77; }
done
program="$1"
out="$2"
work=$(mktemp -d)
pid=""
server=""
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null; [ -z "$server" ] || kill "$server" 2>/dev/null
      rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state"
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
mkdir -p "$out" "$XDG_CONFIG_HOME/velmora"
fail() { echo "FAIL: $*"; exit 1; }

# How long the virtual display and the window may take to show what they should: a start under
# the sanitizers on a busy machine takes a minute or more, and each wait ends as soon as what it
# waits for is there.
patience=300

# One virtual display serves every start of the program. The server picks a free display
# number itself and writes it once it takes clients, so that runs side by side never race for
# one.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
give_up=$(($(date +%s) + patience))
until grep -q '^[0-9][0-9]*$' "$work/display" 2>/dev/null; do
  kill -0 "$server" 2>/dev/null || { cat "$work/xvfb.log"; fail "the virtual display did not start"; }
  [ "$(date +%s)" -lt "$give_up" ] || fail "no virtual display after $patience seconds"
  sleep 0.1
done
export DISPLAY=":$(cat "$work/display")"

# The text on the page against an empty page: about 30,000 pixels differ.
document_pixels=15000
# A palette: its window of about 290 x 160 pixels, with its buttons.
palette_pixels=5000
# ... all of them within one eighth of the screen.
palette_area=163840

# Pixels that differ between two pictures of the screen.
differing() { compare -metric AE "$1" "$2" null: 2>&1 | awk '{ printf "%d", $1 }'; }

# Two grabs of a window that has settled: the same bytes, or else a caret's few pixels apart.
alike() { cmp -s "$1" "$2" || [ "$(differing "$1" "$2")" -lt 200 ]; }

# The area of the smallest rectangle holding every pixel that differs.
differing_area() {
  compare "$1" "$2" -compose src -highlight-color white -lowlight-color black "$work/diff.miff"
  identify -format '%@' "$work/diff.miff" | awk -Fx '{ printf "%d", $1 * $2 }'
}

# What each picture must show.
anything() { [ "$(identify -format %k "$1")" -gt 16 ]; }
document() { anything "$1" && [ "$(differing "$1" "$work/empty.miff")" -ge "$document_pixels" ]; }
palette() {
  anything "$1" && [ "$(differing "$1" "$work/document.miff")" -ge "$palette_pixels" ] &&
    [ "$(differing_area "$1" "$work/document.miff")" -le "$palette_area" ]
}

# The screen into a file. The grabber can fail on a busy machine; try again before giving up.
grab() {
  for try in 1 2 3; do
    import -window root "$1" 2>/dev/null && [ -s "$1" ] && return 0
    echo "screen grab $try failed"; sleep 1
  done
  return 1
}

# Grabs the screen until two grabs in a row are alike (but for a caret) and the last shows what
# the check asks for; gives up after $patience seconds. Grabs in ImageMagick's own format, which
# is written and read several times faster than PNG.
settle() {  # <name> <check>
  : > "$work/last.miff"
  give_up=$(($(date +%s) + patience))
  while [ "$(date +%s)" -lt "$give_up" ]; do
    sleep 0.3
    kill -0 "$pid" 2>/dev/null || fail "the program ended before its picture was taken"
    grab "$work/$1.miff" || continue
    [ -s "$work/last.miff" ] && alike "$work/$1.miff" "$work/last.miff" && "$2" "$work/$1.miff" &&
      return 0
    cp "$work/$1.miff" "$work/last.miff"
  done
  return 1
}

# picture <name> <document> <open palettes> <check> <what the check missed> [<PNG to write>]
picture() {
  printf '%s\n' "[MainWindow]" "Geometry=0,0,1240,990" "Palettes=$3" \
    > "$XDG_CONFIG_HOME/velmora/window.conf"
  "$program" "$2" & pid=$!
  settle "$1" "$4"; settled=$?
  # The window once more, as the picture a person looks at.
  [ -z "${6:-}" ] || grab "$6" || fail "no picture $6"
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; pid=""
  [ "$settled" -eq 0 ] || fail "$5 after $patience seconds${6:+ (see $6)}"
}

"$SAMPLE_DOCUMENT_WRITER" "$SAMPLE_PICTURE" "$work/sample.zdm" ||
  fail "the sample document was not written"
: > "$work/empty.zdm"
shown="$out/main-window-xvfb.png"
with_palette="$out/main-window-xvfb-palette.png"
picture empty "$work/empty.zdm" "" anything "a blank screen"
picture document "$work/sample.zdm" "" document "no document" "$shown"
picture palette "$work/sample.zdm" 179 palette "no palette over the document" "$with_palette"
echo "ok: $shown $with_palette"
