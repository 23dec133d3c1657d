#!/usr/bin/env bash
# Sets up and builds Cantivo, then runs every test: unit and window tests offscreen, and the
# end-to-end tests under a private X server with a PulseAudio null sink and a tray host.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
source scripts/headless-desktop.sh
start_headless_desktop
trap stop_headless_desktop EXIT
ctest --test-dir build --output-on-failure -j "$(nproc)" --timeout 600
