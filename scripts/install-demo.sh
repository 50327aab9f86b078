#!/usr/bin/env bash
# Installs a finished build (default build/, as scripts/build.sh makes it)
# into a temporary prefix and builds the Debian package, then, with the build
# folder moved aside so that nothing in it can be reached, runs the demo from
# the installed copy and from the package's contents, each with a scrubbed
# environment and its working folder elsewhere, and loads the installed
# packages in a plain tclsh. The build folder is put back however it ends.
# Nothing is installed on the system: the package is only listed and unpacked.
# Usage: scripts/install-demo.sh [BUILD-FOLDER]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
aside="$build.aside.$$"
work=$(mktemp -d)

restore() {
  if [[ -d "$aside" && ! -e "$build" ]]; then
    mv "$aside" "$build"
  fi
  rm -rf "$work"
}
trap restore EXIT

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" --strip >/dev/null
tcldir=$(sed -n 's/^XMLAPP_INSTALL_TCLDIR:STRING=//p' "$build/CMakeCache.txt")

(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/xmlapp_*.deb)
echo "== $(basename "$deb")"
dpkg-deb --field "$deb" Package Version Architecture Depends Recommends
dpkg-deb --contents "$deb"
for dependency in libtcl8.6 libxerces-c3.2; do
  if ! dpkg-deb --field "$deb" Depends | grep -q "$dependency"; then
    echo "the package does not depend on $dependency" >&2
    exit 1
  fi
done
unpacked="$work/unpacked"
dpkg-deb --extract "$deb" "$unpacked"

mv "$build" "$aside"

# Runs a command with nothing of this environment but a PATH, from an empty
# folder of its own.
run_clean() {
  local cwd
  cwd=$(mktemp -d "$work/cwd.XXXX")
  (cd "$cwd" && env -i PATH=/usr/bin:/bin HOME="$cwd" "$@")
}

for root in "$prefix" "$unpacked/usr"; do
  echo "== the demo, from ${root#"$work"/}"
  out="$work/demo-$(basename "$root")"
  run_clean "$root/bin/appmgr" "$root/share/doc/xmlapp/examples/demo.tcl" "$out"
  test -s "$out/run1.xml"
done

echo "== a plain tclsh, TCLLIBPATH=${prefix#"$work"/}/$tcldir"
run_clean TCLLIBPATH="$prefix/$tcldir" tclsh <<EOF
puts "xmlapp [package require xmlapp], mfsig [package require mfsig]"
puts "CheckSignature: [CheckSignature -file $prefix/share/doc/xmlapp/examples/fir.sig.xml]"
EOF
