#!/usr/bin/env bash
# Tests scripts/check-house-rules.sh on small trees of its own: one that keeps the rules and must pass,
# one whose includes run up a layer, one with base classes, virtual functions and threads in every
# form the script knows, one with game state in globals and statics, one with shell scripts
# that shellcheck refuses, one whose README map misses the tree, one with GL in game/, one with
# file names outside the scheme and one with unit tests named after no source, which must fail,
# naming each offending file:line.
# shellcheck disable=SC2016  # the fixtures' lines are written as they stand, $ and all
set -u
script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-house-rules.sh"
# shellcheck source=tests/scripts/fixture_lib.sh
. "$(dirname "$0")/fixture_lib.sh"

# A tree in order: same-rank includes (audio/ from assets/, gui/ from fx/), every rank downwards,
# system headers and headers of folders outside the order (tests' support), and both forms, <dir/x.h>
# and paths from the including file's folder ("../", "./"), when they run downwards.
ok="$work/ok"
put "$ok/math/vec.h" '// A vector.' '#pragma once'
put "$ok/sys/sys.h" '// The system.' '#pragma once' '#include "math/vec.h"'
put "$ok/assets/pack.h" '// The pack.' '#pragma once' '#include "math/vec.h"' '#include "sys/sys.h"'
put "$ok/audio/sound.cpp" '// Sounds.' '#include <AL/al.h>' '#include "assets/pack.h"' '#include "math/vec.h"'
put "$ok/draw/quad.h" '// Quads.' '#include "assets/pack.h"'
put "$ok/fx/fx.h" '// Effects.' '#include "draw/quad.h"'
put "$ok/gui/button.cpp" '// Buttons.' '#include "fx/fx.h"' '#include "draw/quad.h"'
put "$ok/fx/pool.cpp" '// The pool.' '#include "gui/button.h"'
put "$ok/game/world.cpp" '// The world.' '  #  include "gui/button.h"' '#include "support/helper.h"'
put "$ok/app/main.cpp" '// Entry.' '#include "game/world.h"' '#include "math/vec.h"'
put "$ok/draw/text.cpp" '// Text.' '#include <GL/gl.h>' '#include <math/vec.h>' '#include "../assets/pack.h"' '#include "./quad.h"'
put "$ok/game/sub/part.cpp" '// A part.' '#include "../world.h"' '#include "../../gui/button.h"'
# Colons and words that are no base class and no thread: an enum's type, a bit field, a constructor's
# initialisers, a range for, the ternary, a final class without a base, comments and names.
put "$ok/game/plain.h" '// Plain code.' '#pragma once' \
  'enum class Mode : int { move };' 'enum struct Kind : unsigned char { one };' \
  'struct Bits { unsigned a : 3; Bits() : a(0) {} };' 'struct Last final' '{' '};' \
  'struct Hole holes[7];' 'inline int F(bool c) { for (const struct Hole& h : holes) {} return c ? 1 : 2; }' \
  '// struct Hole: the comment may say so, and speak of one thread or a virtual pointer.' \
  'int virtual_count = 0;  // not virtual' 'int threads_done = 0;'
put "$ok/tools/run.sh" '#!/usr/bin/env bash' '# Runs.' 'echo "$1"'
put "$ok/launcher/start.sh.in" '#!/bin/sh' '# Starts.' 'exec "@PROGRAM@" "$@"'
put "$ok/fx/pool.h" '// Pool.' '#pragma once' 'struct Pool {' '  struct Slot {' '    int used : 1;' '  };' '};' 'Pool::Pool()' '    : slots() {}'
out=$(bash "$script" "$ok" 2>&1)
status=$?
[ "$status" -eq 0 ] || fail "a tree in layer order was refused (status $status): $out"

# The same tree with includes that run up: the first from game/ into app/, the second from the
# lowest layer into audio/, the third from draw/ into gui/; then the same climb written as
# <app/frame.h>, as "../app/frame.h" from the including file's folder, from a folder deeper down
# and through a detour ("../game/../app/"), and with angle brackets from fx/ into game/.
up="$work/up"
cp -r "$ok" "$up"
put "$up/game/tools.cpp" '// Tools.' '#include "game/world.h"' '#include "app/frame.h"'
put "$up/math/osc.cpp" '// An oscillator.' '#include "audio/sound.h"'
put "$up/draw/text.h" '// Text.' '#pragma once' '#include "math/vec.h"' '#include "gui/button.h"'
put "$up/game/holes.cpp" '// Holes.' '#include <app/frame.h>' '#include "../app/input.h"'
put "$up/game/sub/deep.cpp" '// Deeper.' '#include "./../../app/frame.h"' '#include "../../game/../app/input.h"'
put "$up/fx/burst.cpp" '// A burst.' '#include <game/world.h>'
put "$up/sys/posix.cpp" '// The calls.' '#include "assets/pack.h"'
out=$(bash "$script" "$up" 2>&1)
status=$?
[ "$status" -ne 0 ] || fail "upward includes passed"
for where in game/tools.cpp:3: math/osc.cpp:2: draw/text.h:4: game/holes.cpp:2: game/holes.cpp:3: \
  game/sub/deep.cpp:2: game/sub/deep.cpp:3: fx/burst.cpp:2: sys/posix.cpp:2:; do
  grep -q "^$where" <<<"$out" || fail "no line starting $where in: $out"
done
[ "$(grep -c 'layer above' <<<"$out")" -eq 9 ] || fail "expected exactly nine upward includes in: $out"

# GL state: set through the drawing layer's copy and asked of GL only where the copy starts and
# pictures are uploaded; the platforms differ in app/platform_*.cpp alone. The owners pass, a
# game file that sets, asks or tells the platforms apart fails on each of those lines.
gl="$work/gl"
cp -r "$ok" "$gl"
put "$gl/draw/gl_state.cpp" '// The copy.' 'void E() { glEnable(GL_BLEND); glGetIntegerv(GL_VIEWPORT, v); }'
put "$gl/app/platform_browser.cpp" '// The page.' '#ifdef __EMSCRIPTEN__' '#endif'
out=$(bash "$script" "$gl" 2>&1) || fail "the owners of GL state and of the platforms were refused: $out"
put "$gl/game/glow.cpp" '// A glow.' 'void G() {' '  glColor4f(1, 1, 1, 0.5f);' '  glIsEnabled(GL_BLEND);' '}' \
  '#if defined(__EMSCRIPTEN__)' '#endif'
if out=$(bash "$script" "$gl" 2>&1); then fail "a game file that sets and asks GL state passed"; fi
for where in game/glow.cpp:3: game/glow.cpp:4: game/glow.cpp:6:; do
  grep -q "^$where" <<<"$out" || fail "no line starting $where in: $out"
done

# The system's headers: in sys/ and app/, never in a layer between them.
calls="$work/calls"
cp -r "$ok" "$calls"
put "$calls/sys/posix.cpp" '// The calls.' '#include <unistd.h>' '#include <sys/stat.h>'
put "$calls/app/platform_desktop.cpp" '// The window.' '#include <X11/Xlib.h>'
out=$(bash "$script" "$calls" 2>&1) || fail "system headers in sys/ and app/ were refused: $out"
put "$calls/game/store.cpp" '// A store.' '#include <cstdio>' '#include <fcntl.h>' '#  include <sys/file.h>'
put "$calls/assets/map.cpp" '// A map.' '#include <unistd.h>' '#include "sys/sys.h"' '#include <windows.h>'
if out=$(bash "$script" "$calls" 2>&1); then fail "system headers in game/ and assets/ passed"; fi
for where in game/store.cpp:3: game/store.cpp:4: assets/map.cpp:2: assets/map.cpp:4:; do
  grep -q "^$where.*sys/sys.h" <<<"$out" || fail "no line starting $where in: $out"
done
[ "$(grep -c 'sys/sys.h' <<<"$out")" -eq 4 ] || fail "expected exactly four system includes in: $out"

# Base classes written every way (aligned, qualified, nested, a template's, with attributes, final,
# the colon on the next line), a virtual function and threads of each library (and their headers).
base="$work/base"
cp -r "$ok" "$base"
put "$base/game/kinds.h" '// Kinds.' '#pragma once' \
  'struct Plain : Base {};' 'struct alignas(8) Aligned : Base {};' 'class Outer::Inner : public Base {};' \
  'struct Outer {' '  struct Nested : Base {};' '};' 'template <typename T> struct Over : T {};' \
  'struct [[nodiscard]] Marked final : protected Base {};' 'class Split' '    : public Base {};' \
  'struct Calls { virtual void F(); };'
put "$base/gui/threads.cpp" '// Threads.' '#include <thread>' '#  include <future>' '#include <pthread.h>' \
  'std::thread a(F);' 'std::jthread b(F);' 'auto c = std::async(F);' 'pthread_create(&d, 0, F, 0);' \
  'thrd_create(&e, F, 0);'
out=$(bash "$script" "$base" 2>&1)
status=$?
[ "$status" -ne 0 ] || fail "base classes, virtual functions and threads passed"
for where in 3 4 5 7 9 10 12 13; do
  grep -q "^game/kinds.h:$where:.*no inheritance or virtual" <<<"$out" || fail "no base class or virtual at game/kinds.h:$where in: $out"
done
for where in 2 3 4 5 6 7 8 9; do
  grep -q "^gui/threads.cpp:$where:.*one thread" <<<"$out" || fail "no thread at gui/threads.cpp:$where in: $out"
done
# The future that std::async gives back is kept in a global of gui/: state outside the structs too.
grep -q "^gui/threads.cpp:7:.*GameState game" <<<"$out" || fail "no global state at gui/threads.cpp:7 in: $out"
[ "$(grep -c '<-' <<<"$out")" -eq 17 ] || fail "expected exactly seventeen offending lines in: $out"

# State: the two state structs, tables, functions and the allowed globals pass; a function-local
# static (a flag, an object built with arguments), a global at namespace scope (with or without a
# value, an array, a list opened on its line) and an extern in game/, gui/, a screen or the frame
# loop fail; the same in another file of app/ passes.
state="$work/state"
cp -r "$ok" "$state"
put "$state/game/world.h" '// The world.' '#pragma once' 'struct GameState { int n = 0; };' 'extern GameState game;' \
  'extern const int kIds[7];'
put "$state/game/world.cpp" '// The world.' 'GameState game;' 'const int kIds[7] = {1, 2, 3, 4, 5, 6, 7};' \
  'static void Plant() {}' 'static int Count(const GameState& g);' 'void F() {' \
  '  static const float kTable[3] = {1.0f, 2.0f, 3.0f};' '  static constexpr int kTop = 2;' \
  '  int x = static_cast<int>(kTop);' '}'
put "$state/gui/screen_state.cpp" '// Screens.' 'ScreenState screens;'
put "$state/gui/layouts.cpp" '// Layouts.' 'GUILab menu;' 'GUILab gui;'
put "$state/app/input.cpp" '// Input.' 'InputRecord input_record;' 'bool releases_are_real = false;'
put "$state/app/frame.cpp" '// Frame.' 'bool fullscreen = true;'
out=$(bash "$script" "$state" 2>&1) || fail "the state structs, tables and allowed globals were refused: $out"
put "$state/game/game_frame.cpp" '// Render.' 'void UpdateGameFrame() {' '  static bool lmp = false;' \
  '  static Oscillator signal(0.3f, 0.5f, 0.5f);' '}' 'int n_carrots = 0;' 'std::list<Rabbit> rabbits;' \
  'bool show_hints[5] = {false, false, false, false, false};' 'std::vector<int> ids = {' '    1, 2};' \
  'static float go_tl;'
put "$state/game/hints.h" '// Hints.' '#pragma once' 'extern bool show_hint;'
put "$state/app/menu_screen.cpp" '// Menu.' 'void MenuScreen() {' '  static int c_count = 0;' '}'
put "$state/gui/layouts.cpp" '// Layouts.' 'GUILab menu;' 'GUILab gui;' 'GUILab extra;'
out=$(bash "$script" "$state" 2>&1)
status=$?
[ "$status" -ne 0 ] || fail "game and screen state outside the structs passed"
for where in game/game_frame.cpp:3: game/game_frame.cpp:4: game/game_frame.cpp:6: game/game_frame.cpp:7: game/game_frame.cpp:8: \
  game/game_frame.cpp:9: game/game_frame.cpp:11: game/hints.h:3: app/menu_screen.cpp:3: gui/layouts.cpp:4:; do
  grep -q "^$where.*GameState game" <<<"$out" || fail "no state finding starting $where in: $out"
done
[ "$(grep -c '<-' <<<"$out")" -eq 10 ] || fail "expected exactly ten state findings in: $out"

# Shell scripts, a script and a template, with an unquoted expansion and an unused variable.
shell="$work/shell"
cp -r "$ok" "$shell"
put "$shell/tools/run.sh" '#!/usr/bin/env bash' '# Runs.' 'echo $1'
put "$shell/launcher/start.sh.in" '#!/bin/sh' '# Starts.' 'unused=@PROGRAM@' 'exec "$@"'
out=$(bash "$script" "$shell" 2>&1)
status=$?
[ "$status" -ne 0 ] || fail "scripts that shellcheck refuses passed"
for where in 'tools/run.sh:3:.*SC2086' 'launcher/start.sh.in:3:.*SC2034'; do
  grep -q "^$where" <<<"$out" || fail "no shellcheck finding $where in: $out"
done

# README's map: the tree above with a map that names every file of its source folders (bare, or
# with .h), paths relative to a row's folder, to the top and from the top, and names that are no
# path (an option, a symbol, a file kind, a place in the build or an install) passes.
map="$work/map"
cp -r "$ok" "$map"
put "$map/tests/game/world_test.cpp" '// The world, tested.'
put "$map/README.md" '# A game' '' '| Folder | What lives there |' '|---|---|' \
  '| `math/` | `vec.h` |' '| `audio/` | `sound` |' '| `assets/` | `pack.h` |' \
  '| `draw/` | `quad.h`, `text`, through `GLState::` for `Render()` |' \
  '| `fx/` | `fx.h`, `pool` and its `pool.h`, the `.kfx` files |' '| `gui/` | `button` |' \
  '| `game/` | `world`, `plain.h`, a part in `game/sub/` |' '| `app/` | `main`, `--help` |' \
  '| `tools/` | `run.sh`, started by `./tools/run.sh`, writing `build/data` |' \
  '| `launcher/` | `start.sh.in`, installed as `bin/start` |' '| `sys/` | `sys.h` |' '' \
  '| Source folder | Test folder | What else is there |' '|---|---|---|' \
  '| `game/` | `tests/game/` | `world_test.cpp`, `tests/<area>/` |' '| `tools/` | none | |' '' \
  'Text after the map may name `gone.h`.'
out=$(bash "$script" "$map" 2>&1) || fail "a map that matches its tree was refused: $out"
# A bare name that is no file of its folder, a path or a file beside the row's folder that is not
# there (in either table), and source files the map does not name.
cp "$map/README.md" "$map/README.orig"
sed -e 's/`pool` and its `pool.h`/`pond`/' -e 's/`text`, /`math\/old.h`, /' -e 's/`world_test.cpp`/`worlds_test.cpp`/' \
  "$map/README.orig" >"$map/README.md"
rm "$map/README.orig"
if out=$(bash "$script" "$map" 2>&1); then fail "a map that does not match its tree passed"; fi
for where in 'README.md:8: `math/old.h` is not' 'README.md:9: `pond` is no file of fx/' \
  'README.md:19: `worlds_test.cpp` is not' 'draw/text.cpp: not named' 'fx/pool.cpp: not named' \
  'fx/pool.h: not named'; do
  grep -qF "$where" <<<"$out" || fail "no line $where in: $out"
done
[ "$(grep -c "README's map" <<<"$out")" -eq 6 ] || fail "expected exactly six map findings in: $out"

# GL in the game: a GL header, a GL call, a GL constant and the state copy in game/, and a GL
# helper in a screen, fail, each on its line; the same words in a comment, a GL header in draw/ and a call of the draw list pass.
drawlist="$work/drawlist"
cp -r "$ok" "$drawlist"
put "$drawlist/game/score.cpp" '// The counter.' '#include "draw/frame_draws.h"' \
  'void Counter() { QueueText(60, 4, 4, false, Rgba{}, "x %d", 3); }  // was glPrintText(60, 4, ...)'
out=$(bash "$script" "$drawlist" 2>&1) || fail "a game that queues its draws was refused: $out"
put "$drawlist/game/hints.cpp" '// Hints.' '#include <GL/gl.h>' 'void Hint() {' '  glColor4f(1, 1, 1, 0.5f);' \
  '  GLState::Enable(GL_BLEND);' '  int mode = GL_MODULATE;' '}'
put "$drawlist/app/menu_screen.cpp" '// The menu.' 'void MenuScreen() { glPrintText(256, 15, 5, true, "%s", "x"); }'
out=$(bash "$script" "$drawlist" 2>&1)
status=$?
[ "$status" -ne 0 ] || fail "GL in game/ passed"
for where in 2 4 5 6; do
  grep -q "^game/hints.cpp:$where:.*only draw/ speaks GL" <<<"$out" || fail "no GL finding at game/hints.cpp:$where in: $out"
done
grep -q "^app/menu_screen.cpp:2:.*only draw/ speaks GL" <<<"$out" || fail "no GL finding in the menu screen in: $out"
[ "$(grep -c 'only draw/ speaks GL' <<<"$out")" -eq 5 ] || fail "expected exactly five GL findings in: $out"

# File names: CamelCase, capitals and mixed schemes fail, each file once; snake_case with digits
# passes.
names="$work/names"
cp -r "$ok" "$names"
put "$names/math/vector3.h" '// A vector.' '#pragma once'
out=$(bash "$script" "$names" 2>&1) || fail "snake_case names were refused: $out"
put "$names/gui/GUILab.cpp" '// Layouts.'
put "$names/fx/SpawnParticleFx.h" '// The pool.' '#pragma once'
put "$names/draw/GLES_VERTEX_ARRAY.h" '// Quads.' '#pragma once'
out=$(bash "$script" "$names" 2>&1)
status=$?
[ "$status" -ne 0 ] || fail "file names outside the scheme passed"
for where in gui/GUILab.cpp fx/SpawnParticleFx.h draw/GLES_VERTEX_ARRAY.h; do
  grep -q "^$where:1:.*snake_case" <<<"$out" || fail "no name finding for $where in: $out"
done
[ "$(grep -c 'snake_case' <<<"$out")" -eq 3 ] || fail "expected exactly three name findings in: $out"

# Unit test names: a test of a source folder named after a .cpp or a .h of that folder passes, as do
# the data and whole-run folders (no source folder of their name), the soak's whole run and the
# tests' helpers; a unit test named after no source of its folder fails, each file once.
tests="$work/tests"
cp -r "$ok" "$tests"
put "$tests/tests/game/world_test.cpp" '// Tests of the world.'
put "$tests/tests/math/vec_test.cpp" '// Tests of the vector.'
put "$tests/tests/game/soak_test.cpp" '// The bot over the whole frame pass.'
put "$tests/tests/game/game_fixture.cpp" '// The fixture.'
put "$tests/tests/content/pack_test.cpp" '// The built pack.'
put "$tests/tests/replay/cases_test.cpp" '// The recorded games.'
out=$(bash "$script" "$tests" 2>&1) || fail "unit tests named after their sources were refused: $out"
put "$tests/tests/draw/sprites_test.cpp" '// Quads under another name.'
put "$tests/tests/game/burst_sound_test.cpp" '// A sound of the world.'
put "$tests/tests/fx/world_test.cpp" '// The world, one folder off.'
out=$(bash "$script" "$tests" 2>&1)
status=$?
[ "$status" -ne 0 ] || fail "unit tests named after no source passed"
for where in tests/draw/sprites_test.cpp tests/game/burst_sound_test.cpp tests/fx/world_test.cpp; do
  grep -q "^$where:1:.*after the source it tests" <<<"$out" || fail "no test-name finding for $where in: $out"
done
[ "$(grep -c 'after the source it tests' <<<"$out")" -eq 3 ] || fail "expected exactly three test-name findings in: $out"

[ "$failures" -eq 0 ] && echo "house rules script: ok"
exit $((failures > 0))
