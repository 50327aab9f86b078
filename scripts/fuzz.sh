#!/usr/bin/env bash
# Builds the libFuzzer targets in build-fuzz/ and runs each for SECONDS
# (default 60) on a copy of its seed corpus. Usage: scripts/fuzz.sh [SECONDS]
# Fails on any crash, sanitizer report, leak, timeout or out-of-memory; the
# input that caused it is kept in build-fuzz/fuzz-artifacts/<target>/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: scripts/fuzz.sh [SECONDS]" >&2
  exit 2
fi

"$top/scripts/install-deps.sh" --fuzz

build_dir="$top/build-fuzz"
CC=clang CXX=clang++ cmake -S "$top" -B "$build_dir" -DXMLAPP_FUZZ=ON -DXMLAPP_BUILD_BENCH=OFF \
  -DXMLAPP_BUILD_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" --target fuzzers -j "$(nproc)" >"$build_dir/fuzz-build.log" 2>&1 || {
  tail -n 40 "$build_dir/fuzz-build.log" >&2
  exit 1
}

export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# target:longest input in bytes:seeds and dictionary. A range text is
# short; a parameter file needs room for nesting and entities, and the
# longest seed (4,791 bytes) fits. fuzz_verify_dom compares the streaming
# checker with the DOM walk on the same seeds.
targets=(ranges:1024:ranges verify:8192:verify verify_dom:8192:verify ondemand:16384:ondemand
         signature:16384:signature readreport:16384:readreport)
failed=0
for entry in "${targets[@]}"; do
  IFS=: read -r name max_len seeds <<<"$entry"
  # New corpus entries stay in the build folder, never in the repository.
  scratch="$build_dir/fuzz-run/$name"
  artifacts="$build_dir/fuzz-artifacts/$name"
  log="$build_dir/fuzz-run/$name.log"
  rm -rf "$scratch"
  mkdir -p "$scratch/corpus" "$scratch/tmp" "$artifacts"
  cp -R "$top/fuzz/corpus/$seeds/." "$scratch/corpus/"
  touch "$scratch/started"

  status=0
  TMPDIR="$scratch/tmp" "$build_dir/fuzz/fuzz_$name" \
    -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
    -dict="$top/fuzz/$seeds.dict" -artifact_prefix="$artifacts/" -print_final_stats=1 \
    "$scratch/corpus" >"$log" 2>&1 || status=$?

  done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n 1 || true)
  execs=$(sed -n 's/^stat::average_exec_per_sec:[[:space:]]*//p' "$log")
  if [[ $status -ne 0 ]] || grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|libFuzzer)|runtime error:|SUMMARY: ' "$log"; then
    failed=1
    echo "fuzz_$name: FAILED (exit $status); log $log" >&2
    tail -n 40 "$log" >&2
    # Inputs saved by earlier runs stay; only this run's are named.
    find "$artifacts" -type f -newer "$scratch/started" | while read -r artifact; do
      echo "  reproduce: $build_dir/fuzz/fuzz_$name $artifact" >&2
    done
  else
    cov=$(sed -n 's/.* cov: \([0-9]*\) ft: \([0-9]*\) corp: \([^ ]*\).*/cov \1, features \2, corpus \3/p' <<<"$done_line")
    echo "fuzz_$name: ok, ${seconds}s, ${execs:-?} execs/s, ${cov:-no stats}"
  fi
done
exit $failed
