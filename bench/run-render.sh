#!/usr/bin/env bash
# Runs the renderer benchmark and the libtcod peer side by side, from the build's run
# directory (where ov-font.ttf is): first everything pinned to two cores (taskset -c 0,1:
# the benchmark, its Xvfb, the peer and the replays), then on all of the machine's cores,
# each under an Xvfb of its own, with the machine's load before each.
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
# The replays play the game's sounds: into a wave file that is thrown away, so that a machine
# without a sound card runs them as one with it does.
alsoft_conf="$(mktemp)"
trap 'rm -f "$alsoft_conf"' EXIT
printf '[general]\ndrivers=wave\n[wave]\nfile=/dev/null\n' >"$alsoft_conf"
export ALSOFT_CONF="$alsoft_conf"

# bench ARGS...: the benchmark under a new Xvfb. Another X server starting at the same moment
# can take the display xvfb-run picked, and the benchmark then finds none: it tries again.
bench() {
    local attempt
    for attempt in 1 2 3; do
        if "$@" xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bench/render" "${args[@]}"; then
            return 0
        fi
        echo "run-render: attempt $attempt failed" >&2
        sleep 2
    done
    return 1
}

echo "== 2 cores (taskset -c 0,1); load: $(uptime)"
bench taskset -c 0,1
echo
echo "== all $(nproc) cores; load: $(uptime)"
bench env
