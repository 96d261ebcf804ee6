#!/usr/bin/env bash
# Installs what the build and the tests need, once. Fast when everything is present.
set -euo pipefail

need_pkgs=(cmake make g++ g++-mingw-w64-i686 binutils-mingw-w64-i686 googletest
           libbenchmark-dev zlib1g-dev clang libclang-rt-14-dev
           xvfb xauth x11-utils imagemagick python3 openssl wine wine32:i386 fonts-wine file
           libgnutls30:i386)

missing=()
for p in "${need_pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" != 0 ]; then
  echo "setup: missing packages (${missing[*]}); run as root to install them" >&2
  exit 1
fi

if ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
