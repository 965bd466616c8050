#!/bin/sh
# Instructions per frame of each frame benchmark, under callgrind: two runs that differ only in their
# frame count, so that set-up and the race to the finish cancel out.
#   bench/callgrind_frames.sh [BENCH_BINARY] [FILTER]
set -eu
bin=${1:-build/release/bench/hoprace_bench}
filter=${2:-'BM_Frame_(Idle|Race|RaceLong|Level15|Lane/.*|AfterFinish)$'}
short=500
long=1500
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
names=$("$bin" --benchmark_list_tests --benchmark_filter="$filter")
for name in $names; do
  for n in $short $long; do
    HOPRACE_BENCH_ITERATIONS=$n valgrind --tool=callgrind --callgrind-out-file="$out/$n.out" \
      "$bin" --benchmark_filter="^$name(/iterations|$)" >/dev/null 2>&1
  done
  a=$(callgrind_annotate "$out/$short.out" | awk '/PROGRAM TOTALS/ {gsub(",", "", $1); print $1}')
  b=$(callgrind_annotate "$out/$long.out" | awk '/PROGRAM TOTALS/ {gsub(",", "", $1); print $1}')
  echo "$name $(( (b - a) / (long - short) )) instructions/frame"
done
