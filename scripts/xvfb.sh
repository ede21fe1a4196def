# Sourced by the scripts that need an X display: starts a private Xvfb when DISPLAY is unset
# and stops it again when the calling script exits. Xvfb picks a free display number itself
# (-displayfd), so two runs at once never share or steal a display. It never resets (-noreset):
# a server that resets whenever its last client leaves refuses the tests that connect meanwhile.
# An optional argument gives the screen (default 1280x1024x24).
# shellcheck shell=bash
# shellcheck disable=SC2120  # the screen is optional
start_private_xvfb() {
  if [ -n "${DISPLAY:-}" ]; then
    return 0
  fi
  local number_file
  number_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "${1:-1280x1024x24}" -nolisten tcp -noreset 3>"$number_file" >/dev/null 2>&1 &
  TARROWBY_XVFB_PID=$!
  local _
  for _ in $(seq 1 300); do
    if [ -s "$number_file" ] && grep -q '^[0-9]' "$number_file"; then
      DISPLAY=":$(head -n 1 "$number_file" | tr -dc 0-9)"
      export DISPLAY
      rm -f "$number_file"
      trap 'kill "$TARROWBY_XVFB_PID" 2>/dev/null || true' EXIT
      return 0
    fi
    kill -0 "$TARROWBY_XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  rm -f "$number_file"
  kill "$TARROWBY_XVFB_PID" 2>/dev/null || true
  echo "could not start Xvfb" >&2
  return 1
}
