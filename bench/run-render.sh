#!/usr/bin/env bash
# Runs the renderer benchmark and the libtcod peer side by side under one Xvfb, from the
# build's run directory (where ov-font.ttf is).
#
#   bench/run-render.sh [BUILD_DIR] [FRAMES]
#
# The peer is ../shared/peer-bench/run-peer beside the repository, or $OV_PEER_BENCH; the
# comparison with it is left out when neither exists. Real play is compared with the peer's
# run-peer-frames beside it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
frames="${2:-300}"
peer="${OV_PEER_BENCH:-$root/../shared/peer-bench/run-peer}"
args=("$frames")
if [[ -x "$peer" ]]; then
    args+=(--peer "$peer")
    frames_peer="$(dirname "$peer")/run-peer-frames"
    if [[ -x "$frames_peer" ]]; then
        args+=(--peer-frames "$frames_peer" --replay "$build/bench/replay")
    fi
fi
cd "$build/run"
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bench/render" "${args[@]}"
