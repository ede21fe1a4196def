#!/usr/bin/env bash
# Checks the house rules that are easy to forget: every source file opens with a line saying what it
# holds; the game code has no inheritance, no virtual functions and no threads; nothing refers to
# outside design documents by section. Exits non-zero and lists the offending lines.
set -u
cd "$(dirname "$0")/.."
status=0
game_dirs=(app game assets gui draw fx math audio)

# 1. A one-line header comment on the first line of every C++ source.
while IFS= read -r f; do
  first=$(head -n 1 "$f")
  case "$first" in
    //\ ?*) ;;
    *) echo "$f:1: the file does not open with a one-line comment saying what it holds"; status=1 ;;
  esac
done < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')

# 2. Plain structs and free functions in the game: no virtual functions, no base classes, one thread.
hits=$(grep -nE '\bvirtual\b|^(struct|class) +[A-Za-z_0-9]+ *(final *)?: *(public|private|protected)?' \
  --include='*.cpp' --include='*.h' -r "${game_dirs[@]}" 2>/dev/null)
[ -n "$hits" ] && { echo "$hits" | sed 's/$/   <- no inheritance or virtual functions in the game/'; status=1; }
hits=$(grep -nE 'std::thread|pthread_create|std::async' --include='*.cpp' --include='*.h' -r "${game_dirs[@]}" 2>/dev/null)
[ -n "$hits" ] && { echo "$hits" | sed 's/$/   <- the game runs on one thread/'; status=1; }

# 3. Comments speak as the game's own developer, not by reference to outside documents.
pat='\bPart [0-9]+\.[0-9]+\b|\bParts [0-9]+\.[0-9]+|spec\.md|\bthe spec\b|\bspecification\b'
hits=$(git grep -n -I -E "$pat" -- . ':!README*' ':!scripts/check-house-rules.sh' 2>/dev/null)
[ -n "$hits" ] && { echo "$hits" | sed 's/$/   <- refers to an outside document/'; status=1; }

if [ "$status" -eq 0 ]; then
  echo "house rules: ok"
fi
exit "$status"
