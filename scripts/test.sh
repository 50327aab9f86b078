#!/usr/bin/env bash
# Installs what is missing, builds, and runs every unit and script test.
# Usage: scripts/test.sh [--sanitize]
# The sanitizer build lives in build-asan/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh" "$@"

build_dir="$top/build"
case "${1:-}" in
  --sanitize)
    build_dir="$top/build-asan"
    # Any sanitizer report ends the process with an error, so it fails its test.
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:exitcode=86"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    ;;
esac
cd "$build_dir"
ctest --output-on-failure -j "$(nproc)"
