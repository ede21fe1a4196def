#!/usr/bin/env bash
# Checks the house rules that are easy to forget: every source file opens with a line saying what it
# holds; the game code has no inheritance, no virtual functions and no threads; no file includes a
# header from a layer above its own; nothing refers to outside design documents by section; GL
# state is changed through the drawing layer's copy and asked of GL only at start-up and uploads;
# the platforms differ in app/platform_*.cpp alone; every shell script (and shell template,
# *.sh.in) passes shellcheck; README's map of folders and tests matches the tree; the game's and
# the screens' state lives in their two structs, not in globals or function-local statics; the game
# says what to draw and makes no GL call of its own; every source file is named in snake_case; every
# unit test is named after the source it tests.
# Exits non-zero and lists the offending lines as file:line.
# Usage: scripts/check-house-rules.sh [ROOT]   (ROOT defaults to the repository; the tests pass a
# small tree of their own)
set -u
here=$(cd "$(dirname "$0")" && pwd)
cd "${1:-$here/..}" || exit 2
# shellcheck source=scripts/layer-order.sh
. "$here/layer-order.sh"
status=0
# flag WHY HITS: prints each line of HITS (file:line:text) with WHY after it, and fails the run.
flag() {
  [ -n "$2" ] || return 0
  local hit
  while IFS= read -r hit; do echo "$hit   <- $1"; done <<<"$2"
  status=1
}
game_dirs=(app game assets gui draw fx math audio sys)

# list_files PATTERN...: the files to check, git's list inside a work tree, every file found elsewhere.
list_files() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files --cached --others --exclude-standard -- "$@"
  else
    local pattern names=()
    for pattern in "$@"; do names+=(-o -name "$pattern"); done
    find . -type f \( "${names[@]:1}" \) | sed 's|^\./||' | sort
  fi
}
list_sources() { list_files '*.cpp' '*.h'; }

# 1. A one-line header comment on the first line of every C++ source.
while IFS= read -r f; do
  first=$(head -n 1 "$f")
  case "$first" in
    //\ ?*) ;;
    *) echo "$f:1: the file does not open with a one-line comment saying what it holds"; status=1 ;;
  esac
done < <(list_sources)

# 2. Plain structs and free functions in the game: no virtual functions, no base classes, one thread.
# The code of the game's sources as file:line:text, with // comments taken out (a comment may say
# "struct Hole: ..." or "one thread").
game_code() {
  grep -rn '' --include='*.cpp' --include='*.h' "${game_dirs[@]}" 2>/dev/null | sed -E 's|//.*$||'
}
# A base class: "struct" or "class" (not "enum class"), any alignas(...), [[attributes]] and a
# qualified name (A::B), maybe "final", then one colon, on one line or with the colon opening the
# next one; at any indentation, so nested classes and templates count too.
head='(struct|class)[[:space:]]+((alignas[[:space:]]*\([^)]*\)|\[\[[A-Za-z_0-9:, ()"]*\]\]|__attribute__[[:space:]]*\(\([^)]*\)\))[[:space:]]*)*[A-Za-z_][A-Za-z_0-9]*(::[A-Za-z_][A-Za-z_0-9]*)*([[:space:]]+final)?[[:space:]]*'
hits=$(game_code | head=$head awk '
  BEGIN { head = ENVIRON["head"] }
  {
    file = $0; sub(/:.*/, "", file)
    text = $0; sub(/^[^:]*:[^:]*:/, "", text)
    gsub(/enum[[:space:]]+(class|struct)/, "enum", text)
    if (text ~ "(^|[^A-Za-z_0-9])" head ":([^:]|$)" || text ~ /(^|[^A-Za-z_0-9])virtual([^A-Za-z_0-9]|$)/ ||
        (file == prev_file && prev ~ "(^|[^A-Za-z_0-9])" head "$" && text ~ /^[[:space:]]*:([^:]|$)/)) print
    prev = text; prev_file = file
  }')
flag "no inheritance or virtual functions in the game" "$hits"
# A thread: the standard library's, POSIX's or C11's, or their headers.
threads='std::(thread|jthread|async)\b|\b(pthread_create|thrd_create)\b|#[[:space:]]*include[[:space:]]*<(thread|future|pthread\.h|threads\.h)>'
hits=$(game_code | grep -E "^[^:]*:[0-9]+:.*($threads)")
flag "the game runs on one thread" "$hits"

# 3. One layer order: a folder may include headers from its own rank and the ranks below, never
# from above (scripts/layer-order.sh). Both forms count, "dir/x.h" and
# <dir/x.h>; a path that starts with ./ or ../ is taken from the including file's folder, as the
# compiler first looks there, so "../app/frame.h" from game/ is app/.
# normalise PATH: PATH with its ./ and dir/../ steps taken out ("" when it climbs out of the tree).
normalise() {
  local part out=()
  local IFS=/
  for part in $1; do
    case "$part" in
      '' | .) ;;
      ..) [ "${#out[@]}" -gt 0 ] || { echo ""; return; }
          unset 'out[${#out[@]}-1]' ;;
      *) out+=("$part") ;;
    esac
  done
  echo "${out[*]}"
}
while IFS= read -r hit; do
  file=${hit%%:*}
  rest=${hit#*:}
  line=${rest%%:*}
  path=$(sed -E 's/^[^"<]*["<]([^">]*)[">].*/\1/' <<<"${rest#*:}")
  case "$path" in
    ./* | ../*) path=$(normalise "$(dirname "$file")/$path") ;;
  esac
  target=${path%%/*}
  [ "$target" != "$path" ] || continue  # no folder: a header beside the file or a system one
  from=${file%%/*}
  [ -n "${layer_rank[$target]:-}" ] || continue
  if [ "${layer_rank[$target]}" -gt "${layer_rank[$from]}" ]; then
    echo "$file:$line: includes a header of $target/, a layer above $from/   <- layer order is $layer_order_text"
    status=1
  fi
done < <(for d in "${game_dirs[@]}"; do
           [ -d "$d" ] && grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<][^">]*/' --include='*.cpp' --include='*.h' "$d"
         done)

# 4. Comments speak as the game's own developer, not by reference to outside documents.
pat='\bPart [0-9]+\.[0-9]+\b|\bParts [0-9]+\.[0-9]+|spec\.md|\bthe spec\b|\bspecification\b'
hits=$(git grep -n -I -E "$pat" -- . ':!README*' ':!scripts/check-house-rules.sh' 2>/dev/null)
flag "refers to an outside document" "$hits"

# 5. Shell scripts pass shellcheck (with the settings of .shellcheckrc): as file:line:column.
mapfile -t scripts < <(list_files '*.sh' '*.sh.in')
if [ "${#scripts[@]}" -gt 0 ]; then
  if command -v shellcheck >/dev/null; then
    shellcheck -f gcc "${scripts[@]}" || status=1
  else
    echo "shellcheck is not installed (scripts/install-deps.sh installs it)"
    status=1
  fi
fi

# 6. One owner of the GL state: the game changes the state the drawing layer keeps a copy of only
# through that copy (draw/gl_state.h), and asks GL for state only at start-up, at an upload and in
# glBillboarding. Uploads in assets/ leave their texture bound and tell the copy so.
gl_set='\bgl(Enable|Disable|EnableClientState|DisableClientState|BindTexture|BlendFunc|AlphaFunc|TexEnv[if]v?|Color[34](f|ub|fv|ubv)?|DepthMask|Scissor|Viewport|MatrixMode|PushMatrix|PopMatrix|LoadIdentity|LoadMatrix[fd]|MultMatrix[fd]|Translate[fd]|Rotate[fd]|Scale[fd]|Ortho|ClearColor)\(|\bgluPerspective\('
hits=$(for d in "${game_dirs[@]}"; do
         [ -d "$d" ] && grep -rnE "$gl_set" --include='*.cpp' --include='*.h' "$d"
       done | grep -vE '^(draw/gl_state\.cpp|assets/textures\.cpp):')
[ -n "$hits" ] && { echo "$hits" | sed 's/$/   <- change GL state through GLState (draw\/gl_state.h), which keeps its copy/'; status=1; }
gl_ask='\bgl(Get[A-Za-z]*|IsEnabled)\('
hits=$(for d in "${game_dirs[@]}"; do
         [ -d "$d" ] && grep -rnE "$gl_ask" --include='*.cpp' --include='*.h' "$d"
       done | grep -vE '^(draw/gl_state\.cpp|draw/shapes\.cpp|draw/text\.cpp|fx/effect\.cpp|assets/textures\.cpp):')
[ -n "$hits" ] && { echo "$hits" | sed 's/$/   <- no GL state is asked for in a frame: read the copy in draw\/gl_state.h/'; status=1; }

# 7. The desktop and the browser differ in app/platform_*.cpp alone.
hits=$(for d in "${game_dirs[@]}"; do
         [ -d "$d" ] && grep -rn '__EMSCRIPTEN__' --include='*.cpp' --include='*.h' "$d"
       done | grep -vE '^app/platform_[a-z]+\.cpp:')
[ -n "$hits" ] && { echo "$hits" | sed 's/$/   <- the platforms differ only in app\/platform_*.cpp/'; status=1; }
# ... and the layers below app/ reach the operating system through sys/ alone.
hits=$(for d in "${game_dirs[@]}"; do
         [ "$d" = app ] || [ "$d" = sys ] || [ ! -d "$d" ] ||
           grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(unistd\.h|fcntl\.h|dirent\.h|windows\.h|sys/|X11/)' \
             --include='*.cpp' --include='*.h' "$d"
       done)
[ -n "$hits" ] && { echo "$hits" | sed 's/$/   <- ask the system through sys\/sys.h/'; status=1; }

# 8. README's map of the tree (its folder table and its test table) says what is there: every path
# it names exists, every bare name in a source folder's row is a file of that folder, and every
# .cpp and .h directly in a source folder is named in its row. A tree whose README has no map skips.
map_dirs=("${game_dirs[@]}" tests bench scripts content tools docs cmake launcher)
# map_rows HEADER: the table that opens with the line HEADER, as LINE<tab>ROW, up to a blank line.
map_rows() {
  # shellcheck disable=SC2016  # awk's own fields
  awk -v head="$1" 'index($0, head) == 1 { on = 1; next } on && /^$/ { exit } on && /^\| `/ { print NR "\t" $0 }' README.md
}
# ticked ROW: the names of ROW written between backticks, one a line.
# shellcheck disable=SC2016  # the backticks are the pattern's
ticked() { grep -oE '`[^`]+`' <<<"$1" | tr -d '`'; }
# map_path BASE NAME: the path of the tree NAME stands for in the row of folder BASE, nothing when
# it names no path of the tree (an option, a symbol, a file kind, a place in the build or an install).
map_path() {
  local base=$1 name=$2 d
  case "$name" in
    *'<'* | *' '* | *'('* | *':'* | *'*'* | -* | '$'*) return ;;
    ./*) echo "${name#./}"; return ;;
    .*) return ;;
    */*) for d in "${map_dirs[@]}"; do
           [ "$d" = "${name%%/*}" ] && echo "$name"
         done
         return ;;
  esac
  [[ $name =~ \.[A-Za-z]+$ ]] || return 0
  if [ -n "$base" ] && [ -e "$base/$name" ]; then echo "$base/$name"; else echo "$name"; fi
}
if [ -f README.md ] && [ -n "$(map_rows '| Folder | What lives there |')" ]; then
  hits=""
  # check_rows HEADER COLUMN: each row's names, looked up in the folder its COLUMN-th cell names.
  check_rows() {
    local number row cell base name path source d
    while IFS=$'\t' read -r number row; do
      cell=$(cut -d'|' -f"$(($2 + 1))" <<<"$row")
      base=$(ticked "$cell" | head -n 1)
      base=${base%/}
      source=""
      for d in "${game_dirs[@]}"; do [ "$2" -eq 1 ] && [ "$d" = "$base" ] && source=$d; done
      while IFS= read -r name; do
        path=$(map_path "$base" "$name")
        if [ -n "$path" ]; then
          [ -e "$path" ] || hits+="README.md:$number: \`$name\` is not in the tree"$'\n'
        elif [ -n "$source" ] && [[ $name =~ ^[A-Za-z_][A-Za-z0-9_]*$ ]] &&
             [ ! -e "$source/$name.cpp" ] && [ ! -e "$source/$name.h" ]; then
          hits+="README.md:$number: \`$name\` is no file of $source/"$'\n'
        fi
      done < <(ticked "$row")
    done < <(map_rows "$1")
  }
  check_rows '| Folder | What lives there |' 1
  check_rows '| Source folder | Test folder |' 2
  for d in "${game_dirs[@]}"; do
    [ -d "$d" ] || continue
    row=$(map_rows '| Folder | What lives there |' | grep -F "| \`$d/\` |" | head -n 1)
    row_names=$(ticked "$row")
    while IFS= read -r f; do
      [ -n "$f" ] || continue
      name=${f##*/}
      grep -qxF -e "${name%.*}" -e "$name" <<<"$row_names" || hits+="$f: not named in README's map, row \`$d/\`"$'\n'
    done < <(list_sources | grep -E "^$d/[^/]+\.(cpp|h)$")
  done
  flag "README's map matches the tree" "${hits%$'\n'}"
fi

# 9. A game's state is in its structs: in game/, gui/, the screens and the frame loop no mutable
# global and no function-local static holds game or screen state; it lives in GameState `game`
# (game/world.h) or ScreenState `screens` (gui/screen_state.h), which a new game and a replay
# assign afresh. A static or a global that is const or constexpr is a table; a static function is
# a function. Allowed besides the two structs, each for its reason (file, then the declaration):
state_allowed=(
  # the five layouts: assets filled at start-up; the screens dress their buttons from the state
  # every frame
  'gui/layouts\.(h|cpp)	GUILab (menu|credits|helps|skills|gui);'
  # the GUI's copy of the frame's pointer, set from the frame's input snapshot as every frame starts
  'gui/layout\.(h|cpp)	(vector2f cursor|bool landscape|int device_[wh]|bool s_touch|bool touch)( = [a-z0-9]+)?;'
  # the skills' pictures: textures start-up loads for the skill table's rows, as it fills the layouts
  'game/skill_table\.(h|cpp)	unsigned int skill_pictures\[kSkillCount\]\[3\]( = \{\})?;'
  # the window's mode, which the platform layer keeps in step with the window
  'app/frame\.(h|cpp)	bool fullscreen( = true)?;'
  # the record file's writer: its lock wait, a store kept back by the lock, the exit flush it
  # registers once, the line on a record that can't be kept (said once a run) and its test seams;
  # the process's, not a game's
  'game/record_file\.(h|cpp)	(double lock_wait|bool record_kept_back|bool told_unkept|static bool flush_at_exit|void \(\*record_written\)|bool \(\*record_step_hook\))'
)
state_scope() { list_sources | grep -E '^(game|gui)/[^/]+\.(cpp|h)$|^app/([^/]+_screen\.cpp|frame\.(cpp|h))$'; }
hits=$(state_scope | while IFS= read -r f; do
         [ -f "$f" ] && grep -n '' "$f" | sed -E 's|//.*$||' | sed "s|^|$f:|"
       done | awk '
  {
    file = $0; sub(/:.*/, "", file)
    text = $0; sub(/^[^:]*:[^:]*:/, "", text)
    # A static that is not a table: an object unless what follows its name are parameters (none,
    # or a type and a name).
    if (text ~ /(^|[^A-Za-z_0-9])static[[:space:]]/ && text !~ /static[[:space:]]+(const|constexpr)[[:space:]]/) {
      rest = text; sub(/.*static[[:space:]]+/, "", rest)
      if (match(rest, /^[A-Za-z_][A-Za-z_0-9:<>,*& ]*[ *&][A-Za-z_][A-Za-z_0-9]*[[:space:]]*\(/)) {
        params = substr(rest, RLENGTH + 1); sub(/\).*/, "", params)
        if (params ~ /^[[:space:]]*$/ || params ~ /[A-Za-z_][A-Za-z_0-9:<>]*[ *&]+[A-Za-z_][A-Za-z_0-9]*/) next
      }
      print; next
    }
    # A global declared for others, or defined at namespace scope (a line that starts in the first
    # column and defines a name, with or without a value).
    if (file ~ /\.h$/ && text ~ /^extern[[:space:]]/ && text !~ /^extern[[:space:]]+const[[:space:]]/) { print; next }
    if (file ~ /\.cpp$/ && text ~ /^[A-Za-z_]/ &&
        text !~ /^(const|constexpr|using|typedef|return|struct|class|enum|namespace|template|static_assert|extern)[[:space:](]/ &&
        (text ~ /^[A-Za-z_][A-Za-z_0-9:<>,* ]*[ *&][A-Za-z_][A-Za-z_0-9]*(\[[^]]*\])*[[:space:]]*(=[^=].*|\{.*\})?;[[:space:]]*$/ ||
         text ~ /^[A-Za-z_][A-Za-z_0-9:<>,* ]*[ *&][A-Za-z_][A-Za-z_0-9]*(\[[^]]*\])*[[:space:]]*=[[:space:]]*\{[[:space:]]*$/)) print
  }' | while IFS= read -r hit; do
         file=${hit%%:*}
         text=$(sed -E 's/^[^:]*:[^:]*:[[:space:]]*(extern[[:space:]]+)?//; s/[[:space:]]+$//' <<<"$hit")
         case "$file:$text" in
           game/world.h:'GameState game;' | game/world.cpp:'GameState game;' | \
           gui/screen_state.h:'ScreenState screens;' | gui/screen_state.cpp:'ScreenState screens;') continue ;;
         esac
         allowed=0
         for rule in "${state_allowed[@]}"; do
           if [[ $file =~ ^${rule%%$'\t'*}$ ]] && [[ $text =~ ^${rule#*$'\t'} ]]; then allowed=1; fi
         done
         [ "$allowed" -eq 1 ] || echo "$hit"
       done)
flag "game and screen state lives in GameState game or ScreenState screens, not in a global or a static" "$hits"

# 10. The game and the screens say what to draw and draw/ alone speaks GL: no file in game/ and no
# screen (app/*_screen.cpp) includes a GL header, calls GL or its state copy, or names a GL
# constant; they queue data on the frame's draw list (draw/frame_draws.h). // comments are taken
# out first, as they may name a GL call.
gl_any='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](GL|GLES[0-9]*|EGL)/|\bgl[A-Z][A-Za-z0-9]*[[:space:]]*\(|\bGL_[A-Z0-9_]+\b|\bGLState::'
hits=$(list_sources | grep -E '^game/|^app/[^/]+_screen\.cpp$' | while IFS= read -r f; do
         [ -f "$f" ] && grep -n '' "$f" | sed -E 's|//.*$||' | grep -E "${gl_any/^/^[0-9]+:}" | sed "s|^|$f:|"
       done)
flag "the game and the screens queue what to draw on the frame's draw list (draw/frame_draws.h); only draw/ speaks GL" "$hits"

# 11. One scheme for file names: every C++ source is named in snake_case after its concept (lower
# case, digits and underscores).
hits=$(list_sources | grep -vE '(^|/)[a-z0-9_]+\.(cpp|h)$' | sed 's/$/:1:/')
flag "name the file in snake_case after its concept" "$hits"

# 12. A unit test is named after its unit: every tests/<folder>/<name>_test.cpp of a source folder
# has <folder>/<name>.cpp or <folder>/<name>.h to test. The folders of data and of whole runs
# (tests/content, tests/e2e, tests/replay, tests/smoke, tests/web, tests/install, tests/fuzz) are
# named after what they check and are not looked at, as they have no source folder of their name;
# nor is the one whole run among the unit tests, allowed here for its reason:
unit_name_allowed=(
  # the seeded bot over the whole frame pass, which scripts/soak.sh runs long
  'tests/game/soak_test.cpp'
)
hits=$(list_files '*_test.cpp' | while IFS= read -r f; do
         [[ $f =~ ^tests/([^/]+)/([^/]+)_test\.cpp$ ]] || continue
         folder=${BASH_REMATCH[1]} unit=${BASH_REMATCH[2]}
         case " ${game_dirs[*]} " in *" $folder "*) ;; *) continue ;; esac
         [ -f "$folder/$unit.cpp" ] || [ -f "$folder/$unit.h" ] && continue
         allowed=0
         for name in "${unit_name_allowed[@]}"; do [ "$f" = "$name" ] && allowed=1; done
         [ "$allowed" -eq 1 ] || echo "$f:1:"
       done)
flag "name a unit test after the source it tests (tests/<folder>/<name>_test.cpp tests <folder>/<name>.cpp or .h)" "$hits"

if [ "$status" -eq 0 ]; then
  echo "house rules: ok"
fi
exit "$status"
