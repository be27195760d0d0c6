#!/bin/sh
# Runs a benchmark program briefly, to show that each of its benchmarks still runs; it times
# nothing. Every benchmark runs one iteration at its smallest size: of each argument the
# smallest value the benchmark is registered with, except that arguments up to 16 are taken for
# switches or kinds (a flag, a case to run) rather than sizes, and all of their values run.
#
#   smoke-run.sh <benchmark program> [more benchmark flags]
set -u
program="$1"
shift
names=$("$program" --benchmark_list_tests=true) || {
  echo "FAIL: $program does not list its benchmarks"
  exit 1
}
[ -n "$names" ] || { echo "FAIL: $program has no benchmarks"; exit 1; }

# A name is the function's name, then one part per argument ("50", "pages:50") and the
# constant parts of the registration ("png", "real_time", "iterations:1"), all joined by "/".
filter=$(printf '%s\n' "$names" | awk -v switches=16 '
  function argument(part) { sub(/^[A-Za-z_][A-Za-z0-9_]*:/, "", part); return part }
  {
    name[NR] = $0
    parts = split($0, part, "/")
    family[NR] = part[1]; count[NR] = 0
    for (i = 2; i <= parts; i++) {
      if (argument(part[i]) ~ /^-?[0-9]+$/) value[NR, ++count[NR]] = argument(part[i]) + 0
      else family[NR] = family[NR] "/" part[i]
    }
    for (i = 1; i <= count[NR]; i++) {
      key = family[NR] SUBSEP i
      if (!(key in least) || value[NR, i] < least[key]) least[key] = value[NR, i]
    }
  }
  END {
    pattern = ""
    for (n = 1; n <= NR; n++) {
      smallest = 1
      for (i = 1; i <= count[n]; i++) {
        v = value[n, i]
        if (v > switches && v != least[family[n] SUBSEP i]) smallest = 0
      }
      if (!smallest) continue
      quoted = name[n]
      gsub(/[][.()*+?{}|^$\\]/, "\\\\&", quoted)
      pattern = pattern (pattern == "" ? "" : "|") quoted
    }
    print "^(" pattern ")$"
  }')

# One iteration: any time at all is more than the minimum. Sizes fixed inside a benchmark are
# taken small (SmokeRun.h).
VELMORA_BENCH_SMOKE=1 exec "$program" --benchmark_filter="$filter" --benchmark_min_time=0.000000001 "$@"
