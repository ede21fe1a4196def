#!/usr/bin/env bash
# Lists, from the built objects, every symbol that an object of one source folder uses and that only
# folders of a higher layer define: the calls and reads that go up the layer order, which the build's
# link checks refuse (cmake/layers.cmake). Prints one line per reference, then their count; exits
# non-zero when there is any.
# Usage: scripts/upward-references.sh BUILD_DIR   (a native build of the game's libraries)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:?usage: scripts/upward-references.sh BUILD_DIR}
# shellcheck source=scripts/layer-order.sh
. "$here/layer-order.sh"

# The game's objects, one library per layer or (in an older build) all in one: <folder> <object>.
objects=$(find "$build/CMakeFiles" -maxdepth 3 -path '*/tarrowby_*.dir/*' -name '*.o' | sort |
  while IFS= read -r o; do
    folder=$(basename "$(dirname "$o")")
    if [ -n "${layer_rank[$folder]:-}" ]; then echo "${layer_rank[$folder]} $folder $o"; fi
  done)
[ -n "$objects" ] || { echo "upward-references.sh: no objects of the game under $build/CMakeFiles" >&2; exit 2; }

# nm's lines, tagged: "D rank folder symbol" for a definition, "U rank object symbol" for a use.
while read -r r folder o; do
  nm --defined-only "$o" | awk -v r="$r" -v f="$folder" 'NF == 3 { print "D", r, f, $3 }'
  nm --undefined-only "$o" | awk -v r="$r" -v o="${o#"$build"/}" '{ print "U", r, o, $NF }'
done <<<"$objects" |
  awk '
    $1 == "D" { if (!($4 in low) || $2 < low[$4]) low[$4] = $2; where[$4] = where[$4] " " $3 "/"; next }
    { use[++n] = $0 }
    END {
      count = 0
      for (i = 1; i <= n; i++) {
        split(use[i], u, " ")
        if ((u[4] in low) && low[u[4]] > u[2]) {
          print u[3] ": " u[4] " (defined only in" where[u[4]] ")"
          count++
        }
      }
      print "upward references: " count
      exit count > 0
    }' | c++filt
