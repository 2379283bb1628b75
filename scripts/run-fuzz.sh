#!/usr/bin/env bash
# Runs every fuzz target for a bounded time on a scratch copy of its seeds.
#   scripts/run-fuzz.sh BUILD_DIR SECONDS
set -euo pipefail
build=$1; seconds=$2
src=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$build/artifacts"
status=0
for name in number_file area_files identification engine_receive channel_csv; do
  work="$build/corpus/$name"
  mkdir -p "$work"
  seeds="$src/fuzz/corpus/$name"
  echo "== fuzz_$name for ${seconds}s"
  if ! ASAN_OPTIONS=detect_leaks=0 "$build/fuzz/fuzz_$name" -max_total_time="$seconds" \
      -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build/artifacts/${name}-" \
      "$work" "$seeds" 2>"$build/fuzz-$name.log"; then
    echo "fuzz_$name found a fault: see $build/fuzz-$name.log and $build/artifacts"
    status=1
  fi
  grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$build/fuzz-$name.log" || true
done
exit $status
