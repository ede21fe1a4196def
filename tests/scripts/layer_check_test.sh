#!/usr/bin/env bash
# Tests the layers' link check (cmake/layers.cmake) and scripts/upward-references.sh on a small CMake
# project of two layers, math/ below game/: kept in order it builds; with a call and a read from
# math/ into game/ the build fails, naming both, though the program alone, which links both layers,
# would link (game/'s object already brings the symbols math/ reaches up for); and the nm script
# finds the same two references in the objects.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=tests/scripts/fixture_lib.sh
. "$(dirname "$0")/fixture_lib.sh"

# build DIR [CMAKE_ARG...]: configures and builds the project in DIR; its output in DIR.log.
build() {
  local dir=$1
  shift
  { cmake -S "$dir" -B "$dir/build" "$@" && cmake --build "$dir/build"; } >"$dir.log" 2>&1
}

ok="$work/ok"
put "$ok/CMakeLists.txt" \
  'cmake_minimum_required(VERSION 3.20)' \
  'project(layers CXX)' \
  "include($root/cmake/layers.cmake)" \
  'tarrowby_add_layer(tarrowby_math SOURCES math/low.cpp)' \
  'tarrowby_add_layer(tarrowby_game SOURCES game/high.cpp BELOW tarrowby_math)' \
  'tarrowby_add_layer_group(layers tarrowby_game)' \
  'add_executable(program main.cpp)' \
  'target_link_libraries(program PRIVATE layers)'
put "$ok/math/low.cpp" 'int Low() { return 1; }'
put "$ok/game/high.cpp" 'int Low();' 'int High() { return Low() + 1; }'
put "$ok/main.cpp" 'int High();' 'int main() { return High() == 2 ? 0 : 1; }'
build "$ok" || fail "layers in order did not build: $(tail -n 20 "$ok.log")"
[ -x "$ok/build/tarrowby_math_layer_check" ] || fail "no link check was built for the lower layer"
out=$(bash "$root/scripts/upward-references.sh" "$ok/build" 2>&1) || fail "references found in layers in order: $out"

# math/ calls a function and reads a global that only game/ defines.
up="$work/up"
cp -r "$ok" "$up"
rm -rf "$up/build"
put "$up/math/low.cpp" 'int Up();' 'extern int up_count;' 'int Low() { return Up() + up_count; }'
put "$up/game/high.cpp" 'int Low();' 'int up_count = 0;' 'int Up() { return 1; }' 'int High() { return Low() + 1; }'
if build "$up"; then
  fail "a call from math/ into game/ built"
else
  for name in Up up_count; do
    grep -Eq "low\.cpp.*undefined reference to .$name(\(\))?'" "$up.log" \
      || fail "the failed build does not name math/'s reference to $name: $(tail -n 20 "$up.log")"
  done
fi

# Without the check the same program links: the check, not the link order, refuses it.
rm -rf "$up/build"
build "$up" -DTARROWBY_LAYER_CHECK=OFF || fail "the program alone did not link: $(tail -n 20 "$up.log")"
out=$(bash "$root/scripts/upward-references.sh" "$up/build" 2>&1) && fail "the nm script found no upward reference"
for name in 'Up()' up_count; do
  grep -q "math/low.cpp.o: $name (defined only in game/)" <<<"$out" || fail "the nm script does not name $name: $out"
done
grep -q '^upward references: 2$' <<<"$out" || fail "expected exactly two upward references: $out"

[ "$failures" -eq 0 ] && echo "layer check: ok"
exit $((failures > 0))
