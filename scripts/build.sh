#!/usr/bin/env bash
# Configures and builds the project. Usage: scripts/build.sh [--sanitize]
# Plain build in build/, AddressSanitizer + UndefinedBehaviorSanitizer build in build-asan/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

build_dir="$top/build"
options=()
case "${1:-}" in
  --sanitize)
    build_dir="$top/build-asan"
    options+=(-DXMLAPP_SANITIZE=ON -DXMLAPP_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug)
    ;;
esac

cmake -S "$top" -B "$build_dir" "${options[@]}" >/dev/null
cmake --build "$build_dir" -j "$(nproc)"
