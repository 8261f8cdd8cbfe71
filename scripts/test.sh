#!/usr/bin/env bash
# Installs what is needed, starts the two test servers, builds Zelk and runs every test, the fuzz
# targets' runs under the sanitizers among them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/test-servers.sh" start
trap '"$root/scripts/test-servers.sh" stop' EXIT
"$root/scripts/build.sh"
cd "${ZELK_BUILD_DIR:-$root/build}"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)"
