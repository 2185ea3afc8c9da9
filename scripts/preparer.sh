#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks, then configures and builds Tirolan in build/.
set -euo pipefail
cd "$(dirname "$0")/.."

paquets=(build-essential cmake pkg-config qt6-base-dev libgl-dev libzip-dev zlib1g-dev libjemalloc-dev
         libxml2-utils fonts-dejavu-core qt6-translations-l10n desktop-file-utils appstream man-db file
         slapd ldap-utils)
manquants=()
for p in "${paquets[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || manquants+=("$p")
done
if [ ${#manquants[@]} -gt 0 ]; then
  sudo_=""
  [ "$(id -u)" -ne 0 ] && sudo_="sudo"
  $sudo_ apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo_ apt-get install -y --no-install-recommends "${manquants[@]}"
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
