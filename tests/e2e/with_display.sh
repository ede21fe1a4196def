#!/usr/bin/env bash
# Runs a command on an X display of its own: a fresh Xvfb on a free display number, with the
# openbox window manager when the first argument is "wm" and with none when it is "nowm".
# The screen is 1280 x 1024 unless TARROWBY_E2E_SCREEN gives another size (e.g. 640x480).
set -euo pipefail
mode=$1
shift

xvfb_pid=""
wm_pid=""
cleanup() {
  if [ -n "$wm_pid" ]; then kill "$wm_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
}
trap cleanup EXIT

# Xvfb picks a free display number itself and reports it, so parallel runs never collide.
number_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 "${TARROWBY_E2E_SCREEN:-1280x1024}x24" -nolisten tcp -noreset 3>"$number_file" >/dev/null 2>&1 &
xvfb_pid=$!
display=""
for _ in $(seq 1 200); do
  if [ -s "$number_file" ] && grep -q '^[0-9]' "$number_file"; then
    display=":$(head -n 1 "$number_file" | tr -dc 0-9)"
    break
  fi
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.05
done
rm -f "$number_file"
[ -n "$display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=$display

if [ "$mode" = wm ]; then
  wm_log=$(mktemp)
  openbox --sm-disable >/dev/null 2>"$wm_log" &
  wm_pid=$!
  # The window manager is ready once it has announced itself on the root window; on a busy
  # two-core machine that can take a while.
  ready=""
  for _ in $(seq 1 600); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
      ready=yes
      break
    fi
    kill -0 "$wm_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$ready" ]; then
    echo "openbox did not start:" >&2
    cat "$wm_log" >&2
    rm -f "$wm_log"
    exit 1
  fi
  rm -f "$wm_log"
fi

"$@"
