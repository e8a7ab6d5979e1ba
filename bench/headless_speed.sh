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
# `--headless --autopilot --level L --runs 3 --seed S` for seeds 1, 2 and 3 over the sum of their
# wall times; the loop figure is 1/60 s over the bench's frame_us (median of blocks of 240 frames).
set -euo pipefail
rounds=${1:-3}
build=${2:-build/bench}
other=${3:-}
tarvik="$build/app/tarvik"
bench="$build/bench/missile_frame_bench"
levels=(1 12 23 25)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Game seconds and wall seconds of one process run: the sum of its "survived" seconds, and the time
# from its start to its exit (nanosecond clock: these runs take tenths of a second).
process_run() {
  local binary=$1 level=$2 seed=$3 start end
  start=$(date +%s%N)
  "$binary" --headless --autopilot --level "$level" --runs 3 --seed "$seed" >"$scratch/out" 2>/dev/null
  end=$(date +%s%N)
  local game
  game=$(sed -n 's/^run [0-9]*: survived \([0-9.]*\) s.*/\1/p' "$scratch/out" | awk '{s += $1} END {printf "%.2f", s}')
  echo "$game $(awk -v a="$start" -v b="$end" 'BEGIN {printf "%.4f", (b - a) / 1e9}')"
}

# Real-time factor over seeds 1, 2 and 3: all their game seconds over all their wall seconds. With
# two binaries, each seed runs on both, one right after the other.
level_factors() {
  local level=$1 seed game wall
  local og=0 ow=0 ng=0 nw=0
  for seed in 1 2 3; do
    if [[ -n "$other" ]]; then
      read -r game wall < <(process_run "$other" "$level" "$seed")
      og=$(awk -v a="$og" -v b="$game" 'BEGIN {print a + b}')
      ow=$(awk -v a="$ow" -v b="$wall" 'BEGIN {print a + b}')
    fi
    read -r game wall < <(process_run "$tarvik" "$level" "$seed")
    ng=$(awk -v a="$ng" -v b="$game" 'BEGIN {print a + b}')
    nw=$(awk -v a="$nw" -v b="$wall" 'BEGIN {print a + b}')
  done
  echo "$(awk -v g="$ng" -v w="$nw" 'BEGIN {printf "%.0f", g / w}') $(awk -v g="$og" -v w="$ow" 'BEGIN {if (w > 0) printf "%.0f", g / w; else print "-"}') $ng"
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
    read -r now before game < <(level_factors "$level")
    line="round $r level $level ($game game s): loop alone ${loop}x"
    if [[ -n "$other" ]]; then line+=", other process ${before}x"; fi
    line+=", process ${now}x, process / loop $(awk -v p="$now" -v l="$loop" 'BEGIN {printf "%.2f", p / l}')"
    echo "$line (load $(cut -d" " -f1 /proc/loadavg))"
  done
done
echo "load average at end: $(cut -d' ' -f1-3 /proc/loadavg)"
