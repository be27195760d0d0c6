#!/bin/sh
# Draws the help pages that the build put beside the program with headless Chromium, as the
# desktop's browser shows them, for a person to look at: help-index.png and help-keys.png in the
# output folder. A page that draws nothing fails. Skipped (status 77) where Chromium is missing.
#
#   help-pages.sh <help folder> <output folder>
set -u
help="$1"
out="$2"
command -v chromium >/dev/null 2>&1 || { echo "chromium missing: no pictures"; exit 77; }
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Chromium's start and first paint take a minute or more on a busy machine; the bound only ends a
# browser that hangs.
patience=600
for page in index keys; do
  picture="$out/help-$page.png"
  rm -f "$picture"
  HOME="$work" timeout "$patience" chromium --headless --no-sandbox --disable-gpu \
    --user-data-dir="$work/profile" --window-size=1000,1300 --screenshot="$picture" \
    "file://$help/$page.html" >/dev/null 2>&1
  # A drawn page: a PNG of the window's size with more than a few bytes of text in it.
  [ -s "$picture" ] || { echo "FAIL: no picture of $page.html"; exit 1; }
  [ "$(wc -c < "$picture")" -gt 20000 ] || { echo "FAIL: $page.html drew nothing"; exit 1; }
done
echo "ok: $out/help-index.png $out/help-keys.png"
