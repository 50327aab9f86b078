#!/usr/bin/env bash
# Installs what is missing, builds, and runs the demo in the appmgr shell.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh"
exec "$top/build/bin/appmgr" "$top/examples/demo.tcl" "$top/build/demo"
