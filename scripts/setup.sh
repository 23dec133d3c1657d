#!/usr/bin/env bash
# Installs what is missing on a Debian 12 machine and builds Cantivo in ./build.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev libgl-dev fonts-liberation
  libfluidsynth-dev fluidsynth timgm6mb-soundfont fluid-soundfont-gm
  libsdl2-dev libpulse-dev libsndfile1-dev libdbus-1-dev libfontconfig-dev dbus-daemon
  gstreamer1.0-plugins-good gstreamer1.0-libav
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth pulseaudio pulseaudio-utils trayer openbox tint2 xfwm4 imagemagick xdotool x11-utils sox
  libsm-dev libxcb1-dev
  python3 python3-mido python3-xlib shared-mime-info libglib2.0-bin
  clang libclang-rt-14-dev clang-format
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
fi

werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCANTIVO_WERROR="$werror"
cmake --build build
