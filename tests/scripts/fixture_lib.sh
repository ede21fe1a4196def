# Sourced by the script tests: a scratch folder removed at exit, a failure counter and a writer of
# the small files their fixture trees are made of.
# shellcheck shell=bash
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# put FILE LINE...: writes a file of a fixture tree, one argument per line.
put() {
  local file=$1
  shift
  mkdir -p "$(dirname "$file")"
  printf '%s\n' "$@" >"$file"
}
