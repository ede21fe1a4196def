#!/usr/bin/env bash
# Writes a hash of the back buffer at every swap of the stress replay, one line a swap, so that a
# change meant to keep every pixel can be compared frame by frame with the build before it.
#
# Usage: scripts/swap-hashes.sh BUILD_DIR OUT_FILE   (the build needs its benchmarks and data)
# Compare two builds with: cmp before.txt after.txt
# Runs under its own Xvfb (1280 x 720, llvmpipe, as ./bench.sh does) and OpenAL Soft's null backend.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: scripts/swap-hashes.sh BUILD_DIR OUT_FILE}" && pwd)
out=${2:?usage: scripts/swap-hashes.sh BUILD_DIR OUT_FILE}
for f in bench/bench_stress bench/libtarrowby_swap_hash.so data/textures_pack.db; do
  [ -e "$build/$f" ] || { echo "swap-hashes.sh: $build/$f is missing (build with benchmarks and data)" >&2; exit 1; }
done
unset DISPLAY
# shellcheck source=scripts/xvfb.sh
. "$root/scripts/xvfb.sh"
start_private_xvfb 1280x720x24
export LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe LP_NUM_THREADS=2 vblank_mode=0
export ALSOFT_CONF=$root/tests/support/alsoft-null.conf ALSOFT_LOGLEVEL=0
export TARROWBY_DATA_DIR=$build/data
TARROWBY_SWAP_HASH_OUT=$out LD_PRELOAD="$build/bench/libtarrowby_swap_hash.so" \
  "$build/bench/bench_stress" >/dev/null 2>&1
[ -s "$out" ] || { echo "swap-hashes.sh: no swap was hashed" >&2; exit 1; }
echo "$(wc -l <"$out") swaps hashed into $out"
