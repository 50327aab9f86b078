#!/usr/bin/env bash
# Configures and builds the project. Usage: scripts/build.sh [--sanitize | --portable-append]
# Plain build in build/, AddressSanitizer + UndefinedBehaviorSanitizer build in build-asan/;
# build-portable/ holds only what the report tests need, built with the DOM
# append that does not reach into the library's implementation classes.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

build_dir="$top/build"
options=()
targets=()
case "${1:-}" in
  --sanitize)
    build_dir="$top/build-asan"
    options+=(-DXMLAPP_SANITIZE=ON -DXMLAPP_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug)
    ;;
  --portable-append)
    build_dir="$top/build-portable"
    options+=(-DXMLAPP_PORTABLE_APPEND=ON -DXMLAPP_BUILD_BENCH=OFF)
    targets+=(--target report_unit_tests appmgr xmlapp)
    ;;
esac

cmake -S "$top" -B "$build_dir" "${options[@]}" >/dev/null
cmake --build "$build_dir" -j "$(nproc)" "${targets[@]}"
