#!/usr/bin/env bash
# Installs what the Windows cross build and its tests under Wine need (Debian 12), and gives apt
# a source entry for every binary entry so that `apt-get source` can fetch the libraries that
# Debian does not ship for MinGW. Skips apt when everything is already there.
set -euo pipefail

packages=(
    g++-mingw-w64-x86-64-posix libz-mingw-w64-dev
    wine64 xvfb xauth imagemagick
    dpkg-dev
)

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive

# The source twin of the machine's own entry: same archives, same suites, Types deb-src.
binary_entry=/etc/apt/sources.list.d/debian.sources
source_entry=/etc/apt/sources.list.d/vaskirin-deb-src.sources
need_update=0
if [ -f "$binary_entry" ] && ! grep -qs '^Types:.*deb-src' "$binary_entry" /etc/apt/sources.list.d/*.sources; then
    sed 's/^Types: deb$/Types: deb-src/' "$binary_entry" | "${sudo_cmd[@]}" tee "$source_entry" > /dev/null
    need_update=1
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ] || [ "$need_update" -eq 1 ]; then
    "${sudo_cmd[@]}" apt-get update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
