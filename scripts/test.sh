#!/usr/bin/env bash
# Sets up and builds Cantivo, then runs every test: unit and window tests offscreen, and the
# end-to-end tests under a private X server with a PulseAudio null sink and a tray host.
# Then the unit and window tests run once more, built with AddressSanitizer and UBSan in
# build-asan: any report of either fails the run. The tests of real sound through the sound
# server are left out there: a sanitized build on a busy machine cannot keep the audio
# deadlines that they check. Last, the whole tree builds with clang.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
source scripts/headless-desktop.sh
start_headless_desktop
trap stop_headless_desktop EXIT
ctest --test-dir build --output-on-failure -j "$(nproc)" --timeout 600

werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCANTIVO_WERROR="$werror" \
  -DCANTIVO_SANITIZE=address -DCANTIVO_BENCH=OFF
cmake --build build-asan -j 8
ctest --test-dir build-asan --output-on-failure -j "$(nproc)" --timeout 600 -E '^e2e_|^SoundOutput\.'

# Every source compiles with clang as well, without a sanitizer, and nothing runs from it.
# Without optimisation, which only costs time here.
cmake -S . -B build-clang -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
  -DCANTIVO_WERROR="$werror"
cmake --build build-clang -j 8
