#!/usr/bin/env bash
# Renders the Word export's sample document (written by the convert tests beside their output)
# to a PDF with LibreOffice and to a PNG image per page with pdftoppm, for a person to look at.
# Usage: render_word_sample.sh [sample.docx]
set -euo pipefail

sample=${1:-$(dirname "$0")/../../build-ci/test-output/word-export-sample.docx}
if ! command -v soffice >/dev/null 2>&1; then
  echo "LibreOffice (soffice) is not installed: nothing rendered" >&2
  exit 0
fi
if ! command -v pdftoppm >/dev/null 2>&1; then
  echo "pdftoppm is not installed: nothing rendered" >&2
  exit 0
fi
[ -f "$sample" ] || { echo "no sample at $sample: run the convert tests first" >&2; exit 1; }
out=$(dirname "$sample")
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
soffice -env:UserInstallation=file://"$profile" --headless --convert-to pdf --outdir "$out" \
  "$sample" >/dev/null
pdftoppm -png -r 80 "$out/$(basename "${sample%.docx}").pdf" "${sample%.docx}"
ls "${sample%.docx}"*.png
