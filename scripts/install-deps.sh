#!/usr/bin/env bash
# Installs the Debian packages Korvantix needs to build and test, skipping those present.
# Usage: scripts/install-deps.sh [build|test]
set -euo pipefail

kind=${1:-build}
packages=(cmake ninja-build g++ pkg-config
          qt6-base-dev qt6-multimedia-dev fonts-dejavu-core librsvg2-bin)
if [ "$kind" = test ]; then
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev binutils
             pulseaudio pulseaudio-utils locales xvfb openbox gpsd
             dpkg-dev appstream desktop-file-utils groff-base gpsbabel tzdata strace)
fi

missing=()
# The tests check number texts under a decimal-comma locale; generate one when it is absent.
make_locale() {
  [ "$kind" = test ] || return 0
  locale -a 2>/dev/null | grep -qi '^ru_RU.utf8$' && return 0
  command -v localedef >/dev/null || return 0
  "${sudo_cmd[@]}" localedef -i ru_RU -f UTF-8 ru_RU.UTF-8 || echo "could not generate ru_RU.UTF-8" >&2
}

for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
sudo_cmd=()
if [ "$(id -u)" -ne 0 ] && command -v sudo >/dev/null; then
  sudo_cmd=(sudo)
fi
if [ ${#missing[@]} -eq 0 ]; then
  make_locale
  exit 0
fi
if [ "$(id -u)" -ne 0 ] && [ ${#sudo_cmd[@]} -eq 0 ]; then
  echo "need root or sudo to install: ${missing[*]}" >&2
  exit 1
fi
echo "installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
make_locale
