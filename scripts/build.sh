#!/usr/bin/env bash
# Configures and builds Zelk into build/ (or $ZELK_BUILD_DIR). $ZELK_TARGETS, when set, names the
# only targets to build (the run script needs the program and its set-up tool, not the tests).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZELK_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
targets=()
for t in ${ZELK_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$build" --parallel "$(nproc)" "${targets[@]}"
