#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing. Installing takes
# root: as root it runs apt-get itself, else through sudo; with neither it prints the one
# command to run as root and stops.
set -euo pipefail
packages=(cmake ninja-build g++ lld googletest libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev)
# clang and its runtime libraries build the fuzz targets (libFuzzer lives in libclang-rt-14-dev);
# locales holds the sources from which the tests compile a comma locale when the machine has none.
packages+=(clang libclang-rt-14-dev locales)
# Boost's stack trace (header-only) for the debrief's failure line; the benchmarks measure the
# event bus against Boost.Signals2 and sigc++.
packages+=(libboost-dev libsigc++-2.0-dev pkg-config)
# The window: SDL2 with its text, image and sound libraries, a font, and a virtual display
# for the screenshot test.
packages+=(libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev fonts-dejavu-core xvfb xauth)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -gt 0 ] || exit 0

by_hand() {
  echo "Set-up needs Debian packages that are missing. Install them as root, then run this again:" >&2
  echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
}
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  by_hand
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq || by_hand
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" || by_hand
