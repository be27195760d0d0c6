#!/usr/bin/env bash
# Draws the formula palettes' images with the editor's own formula renderer and writes them as
# palette-<resource>.png beside this script, which the build compiles into the program. Builds
# the drawing program in a build folder of its own (first argument, default build-art at the
# top of the tree), with the packaged fonts only, so that the images do not depend on the fonts
# of the machine.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
top="$(cd "$here/../.." && pwd)"
build="${1:-$top/build-art}"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF \
      -DVELMORA_BENCH=OFF >/dev/null
cmake --build "$build" --target velmora_palette_art
FONTCONFIG_FILE="$top/tests/fonts/fonts.conf" QT_QPA_PLATFORM=offscreen \
  "$build/shell/velmora_palette_art" "$here"
