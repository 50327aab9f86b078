#!/usr/bin/env bash
# Configures and builds the project. Usage: scripts/build.sh [--sanitize] [TARGET ...]
# Plain build in build/, AddressSanitizer + UndefinedBehaviorSanitizer build in build-asan/.
# With targets, only those (and what they need) are built.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

build_dir="$top/build"
options=()
case "${1:-}" in
  --sanitize)
    build_dir="$top/build-asan"
    options+=(-DXMLAPP_SANITIZE=ON -DXMLAPP_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug)
    shift
    ;;
esac

cmake -S "$top" -B "$build_dir" "${options[@]}" >/dev/null
if [[ $# -gt 0 ]]; then
  cmake --build "$build_dir" -j "$(nproc)" --target "$@"
else
  cmake --build "$build_dir" -j "$(nproc)"
fi
