# Sourced by the scripts that check the layers: the rank of each source folder, lowest first
# (README, "Layer order"). A folder may use its own rank and the ranks below, never one above.
# shellcheck shell=bash
# shellcheck disable=SC2034  # read by the scripts that source this file
declare -A layer_rank=([sys]=0 [math]=0 [audio]=1 [assets]=1 [draw]=2 [gui]=3 [fx]=3 [game]=4 [app]=5)
# shellcheck disable=SC2034
layer_order_text="sys, math < audio, assets < draw < gui, fx < game < app"
