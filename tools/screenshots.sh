#!/usr/bin/env bash
# Writes the README's screenshots to docs/images/: the game in a window under a virtual X server, driven
# by the demo's scripted taps. Usage: tools/screenshots.sh [path/to/hoprace]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build/default/hoprace}
out=$root/docs/images
command -v xvfb-run >/dev/null || { echo "screenshots: xvfb-run is needed (apt-get install xvfb)" >&2; exit 1; }
[ -x "$bin" ] || { echo "screenshots: no game at $bin (build it first)" >&2; exit 1; }
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# name, window size, frames, extra arguments
shot() {
  local name=$1 size=$2 frames=$3
  shift 3
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1400x1400x24" "$bin" --size "$size" --seed 5 \
    --save-dir "$work/$name" --frames "$frames" --screenshot "$out/$name.png" "$@" >/dev/null
  echo "screenshots: $out/$name.png"
}

demo=$root/assets/demo/demo.input
shot start 360x640 20
shot race 360x640 170 --input "$demo"
shot cleared 360x640 330 --input "$demo"
shot level2 360x640 760 --input "$demo"
shot landscape 640x360 170 --input "$demo"
shot wallrun 360x640 240 --scene WallRun --input <(echo "0.5 tap 180 320")
