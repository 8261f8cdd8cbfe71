#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Zelk needs.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-base-private-dev libqt6sql6-ibase libqt6sql6-mysql libgl-dev
    qt6-translations-l10n
    libmariadb-dev # the client library's own view of its socket
    libcurl4-openssl-dev libxlsxwriter-dev libzint-dev libcups2-dev libsodium-dev
    firebird3.0-server firebird3.0-utils
    mariadb-server mariadb-client
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth poppler-utils xdg-utils python3 python3-aiosmtpd
    gnumeric unrtf # the readers the export tests open the exported files with
    clang libclang-rt-14-dev llvm # the fuzz targets: libFuzzer, the sanitizers, their symbolizer
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    apt-get update -q
    apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
