#!/usr/bin/env bash
# Sets up and builds Cantivo, then starts it in its bundled demo folder.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cd build/app/demo
exec ../cantivo
