#!/usr/bin/env bash
# Configures and builds the fuzz targets with clang into the folder given (build-fuzz/ if none).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-fuzz}
command -v clang++ >/dev/null || { echo "The fuzz targets need clang++ (scripts/install-deps.sh)"; exit 1; }
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DZELK_BUILD_FUZZ=ON -DZELK_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target zelk_fuzz
