#!/bin/bash
# How many times real time a whole headless autopilot process plays, at levels 1, 12, 23 and 25,
# against the simulation loop alone (the missile bench's headless game frame at the same level),
# measured in the same run, several rounds. With a second game binary (a build of another tree)
# both are timed in each round, one right after the other.
#
#   bench/headless_speed.sh [ROUNDS] [BUILD] [OTHER_TARVIK]
#
# BUILD is a bench-preset build folder (default build/bench): its app/tarvik and
# bench/missile_frame_bench are used. The process figure is the sum of the "survived" seconds of
# `--headless --autopilot --level L --runs 3 --seed 1` over its wall time (/usr/bin/time); the loop
# figure is 1/60 s over the bench's frame_us (median of blocks of 240 frames).
set -euo pipefail
rounds=${1:-3}
build=${2:-build/bench}
other=${3:-}
tarvik="$build/app/tarvik"
bench="$build/bench/missile_frame_bench"
levels=(1 12 23 25)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Real-time factor of one process run: survived game seconds / wall seconds.
process_factor() {
  local binary=$1 level=$2
  /usr/bin/time -f "%e" -o "$scratch/time" "$binary" --headless --autopilot --level "$level" --runs 3 --seed 1 \
    >"$scratch/out" 2>/dev/null
  local game wall
  game=$(sed -n 's/^run [0-9]*: survived \([0-9.]*\) s.*/\1/p' "$scratch/out" | awk '{s += $1} END {printf "%.2f", s}')
  wall=$(tail -1 "$scratch/time")
  awk -v g="$game" -v w="$wall" 'BEGIN {printf "%.0f", g / w}'
}

echo "load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"
for ((r = 1; r <= rounds; ++r)); do
  "$bench" --benchmark_filter=Headless --benchmark_out="$scratch/bench.json" --benchmark_out_format=json >/dev/null 2>&1
  for level in "${levels[@]}"; do
    loop=$(python3 -c "
import json, sys
for b in json.load(open('$scratch/bench.json'))['benchmarks']:
    if b['name'].startswith('BM_MissileFrameHeadless/level:$level/'):
        print('%.0f' % ((1.0 / 60.0) / (b['frame_us'] * 1e-6)))
")
    line="round $r level $level: loop alone ${loop}x"
    if [[ -n "$other" ]]; then
      line+=", other process $(process_factor "$other" "$level")x"
    fi
    now=$(process_factor "$tarvik" "$level")
    line+=", process ${now}x, process / loop $(awk -v p="$now" -v l="$loop" 'BEGIN {printf "%.2f", p / l}')"
    echo "$line"
  done
done
echo "load average at end: $(cut -d' ' -f1-3 /proc/loadavg)"
