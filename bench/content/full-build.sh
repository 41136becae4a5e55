#!/usr/bin/env bash
# Times the full demo content build from scratch, then a second run with
# nothing changed, and reports the size of the tree.
#   bench/content/full-build.sh [TOOL] [OUT]
set -euo pipefail
tool=${1:-$(dirname "$0")/../../build/tools/content/tolvinar-content}
out=${2:-/tmp/tolvinar-content-bench}
rm -rf "$out"
mkdir -p "$(dirname "$out")"

load=$(cut -d' ' -f1 /proc/loadavg)
start=$(date +%s%N)
"$tool" --out "$out" > "$out.log"
mid=$(date +%s%N)
"$tool" --out "$out" > "$out.again.log"
end=$(date +%s%N)

grep -m1 'levels of' "$out.log"
tail -1 "$out.log"
tail -1 "$out.again.log"
ms() { echo "$(( ($2 - $1) / 1000000 ))"; }
echo "full build (cold): $(ms "$start" "$mid") ms wall on $(nproc) cores (load average $load before)"
echo "second run (warm): $(ms "$mid" "$end") ms wall"
echo "packages: $(find "$out/mobile" -name '*.zip' | wc -l), served tree: $(du -sh "$out/mobile" | cut -f1), with cache: $(du -sh "$out" | cut -f1)"
