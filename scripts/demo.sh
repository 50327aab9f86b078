#!/usr/bin/env bash
# Installs what is missing, builds what the demo needs (the shell and the
# plug-ins, not the tests or the benchmarks), and runs the demo in the
# appmgr shell.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh" appmgr xmlapp mfsig
exec "$top/build/bin/appmgr" "$top/examples/demo.tcl" "$top/build/demo"
