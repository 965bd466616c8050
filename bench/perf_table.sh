#!/bin/sh
# Every figure of docs/performance.md's summary table, from one Release build, in one run (about ten
# minutes): instructions first (callgrind; they do not depend on the load), then wall and memory with
# the load beside them.
#   cmake --preset release && cmake --build --preset release --target hoprace hoprace_bench \
#       hoprace_store_bench hoprace_window_bench
#   bench/perf_table.sh [BUILD_DIR]
set -eu
build=${1:-build/release}
bin=$build/hoprace
bench=$build/bench
save=$(mktemp -d)
out=$(mktemp -d)
trap 'rm -rf "$save" "$out"' EXIT

load() { uptime | sed 's/.*load average: //'; }

echo "== instructions per frame (load $(load))"
bench/callgrind_frames.sh "$bench/hoprace_bench" \
  'BM_Frame_(Idle|Race|Lane/.*|AfterFinish|RaceLong|Level15)$'

echo "== start-up to Main's first frame, headless"
valgrind --tool=callgrind --callgrind-out-file="$out/start.out" \
  "$bin" --headless --frames 1 --seed 1 --save-dir "$save" >/dev/null 2>&1
callgrind_annotate "$out/start.out" | awk '/PROGRAM TOTALS/ {print "instructions", $1}'
echo "load $(load)"
python3 - "$bin" <<'EOF'
import statistics, subprocess, sys, tempfile, time
runs = []
for _ in range(11):
    with tempfile.TemporaryDirectory() as d:
        t = time.perf_counter()
        subprocess.run([sys.argv[1], "--headless", "--frames", "1", "--seed", "1", "--save-dir", d],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        runs.append((time.perf_counter() - t) * 1000)
print(f"wall median {statistics.median(runs):.1f} ms, min {min(runs):.1f}, max {max(runs):.1f} (11 runs)")
EOF
# Peak RSS moves by a few hundred kB between runs (which file pages the kernel maps around a fault).
for _ in $(seq 11); do
  /usr/bin/time -f '%M' "$bin" --headless --frames 1 --seed 1 --save-dir "$save" 2>&1 >/dev/null | tail -1
done | sort -n | awk '{v[NR] = $1} END {printf "peak RSS median %d kB, min %d, max %d (11 runs)\n", v[6], v[1], v[11]}'
echo "shared libraries loaded: $(LD_DEBUG=files "$bin" --headless --frames 1 --seed 1 --save-dir "$save" 2>&1 |
  grep -c 'calling init:')"

echo "== scene load and reload, level end (load $(load))"
"$bench/hoprace_bench" --benchmark_filter='BM_SceneLoad_' --benchmark_repetitions=3 \
  --benchmark_report_aggregates_only=true 2>/dev/null | grep -E '_(median|mean) '
"$bench/hoprace_store_bench" 2>/dev/null | grep -E '^BM_'

echo "== window, 720x1280 under Xvfb (load $(load))"
xvfb-run -a -s "-screen 0 800x1400x24" "$bench/hoprace_window_bench" 2>/dev/null | grep -E '^BM_' || true
