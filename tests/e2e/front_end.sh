#!/usr/bin/env bash
# The game executable as a player drives it, with real pointer and key events and screen dumps:
# the menu shows; play enters the game; the shop sells a level (the labels change) and closes;
# back returns to the menu and play resumes the same game (the level is still bought); help opens
# from the game and closes back to it; credits open, their web-page line runs the opener (a
# stand-in for xdg-open here) with the address as its one argument in a 640 x 480 window, and
# close; "w" toggles full screen and back; quit ends the game with status 0.
# Usage: front_end.sh GAME DATA_DIR   (run through with_display.sh wm; GAME is tarrowby_with_carrots)
set -euo pipefail
game=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/game_window_lib.sh"
enter_data_folder "$2"

# The desktop's opener, replaced: it writes down its arguments instead of starting a browser.
# The address is the build's setting, in the header the build wrote beside its data folder.
settings=$2/../settings/tarrowby_settings.h
address=$(sed -n 's/^#define TARROWBY_HOMEPAGE "\(.*\)"$/\1/p' "$settings")
[ -n "$address" ] || { echo "no web-page address in $settings" >&2; exit 1; }
mkdir "$work/bin"
cat > "$work/bin/xdg-open" <<OPENER
#!/bin/sh
{ echo "\$#"; for a in "\$@"; do echo "\$a"; done; } > "$work/opened"
OPENER
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"

# GAME is the test build that takes the first game's carrots as its argument: 40 to spend.
"$game" 40 &
pid=$!
find_game_window
xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true

# The game is compared below its sky (layout y 40 to 240), where the one-time hints never show.
game_band=(0 40 512 240)
price_x1=(226 366 262 381)  # speed's price label under its level-1 tag (37)
price_x2=(376 366 412 381)  # ... and under its level-2 tag (38)

park
sleep 1
shot menu
colours=$(python3 "$screen_py" colours menu.xwd)
[ "$colours" -gt 50 ] || fail "the menu is blank ($colours colours)"

click 256 216            # play
expect other game menu

click 446 24             # skills: the shop
expect other shop game
click 206 392            # buy speed level 1 for 12 of the 40 carrots: (12) goes, (25) comes
expect changed shop_bought shop "${price_x1[@]}"
expect changed shop_bought shop "${price_x2[@]}"
click 478 474            # close
expect same game_after_shop game "${game_band[@]}"

click 22 24              # back: the menu
expect same menu_again menu
click 256 216            # play: the same game goes on
expect same game_resumed game_after_shop "${game_band[@]}"
click 446 24             # the shop still shows speed at level 1: nothing was reset
expect same shop_resumed shop_bought
expect changed shop_resumed shop "${price_x1[@]}"
click 478 474

click 490 24             # help, from the game
expect other help game_resumed
click 478 474            # close: back to the game
expect same game_after_help game_resumed "${game_band[@]}"

click 22 24              # menu, then credits and back
click 256 160
expect other credits menu
click 256 120            # the web-page line: windowed, and the opener gets the address
wait_for_size 640x480
[ -f opened ] || fail "the web page's opener did not run"
[ "$(cat opened)" = "$(printf '1\n%s' "$address")" ] || fail "the opener got: $(cat opened)"
rm -f opened
xdotool key w            # full screen again
wait_for_size "$screen"
sleep 0.5
expect same credits_again credits
click 478 474
expect same menu_after_credits menu

xdotool key w
wait_for_size 640x480
sleep 0.3
xdotool key w
wait_for_size "$screen"
sleep 0.5

click_quit
rm -rf "$work"
echo "front end: menu, game, shop purchase, back and resume, help, credits, full screen, quit"
