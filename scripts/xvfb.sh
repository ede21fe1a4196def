# Sourced by the scripts that need an X display: starts a private Xvfb when DISPLAY is unset
# and stops it again when the calling script exits.
start_private_xvfb() {
  if [ -n "${DISPLAY:-}" ]; then
    return 0
  fi
  local n
  for n in $(seq 90 140); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
      Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
      TARROWBY_XVFB_PID=$!
      local i
      for i in $(seq 1 100); do
        if [ -e "/tmp/.X11-unix/X$n" ]; then
          export DISPLAY=":$n"
          trap 'kill "$TARROWBY_XVFB_PID" 2>/dev/null || true' EXIT
          return 0
        fi
        sleep 0.1
      done
      kill "$TARROWBY_XVFB_PID" 2>/dev/null || true
    fi
  done
  echo "could not start Xvfb" >&2
  return 1
}
