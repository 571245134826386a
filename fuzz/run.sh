#!/usr/bin/env bash
# Runs one fuzz target for SECONDS from its seeds (BUILD/seeds/TARGET, made
# from the sample issue by make_seeds.py) and, for the data-file targets,
# the packed sample issue; new inputs go to BUILD/corpus/TARGET, findings
# to BUILD/artifacts/.
#   fuzz/run.sh BUILD TARGET SECONDS [more libFuzzer options]
set -euo pipefail
build=$1 target=$2 seconds=$3
shift 3
mkdir -p "$build/corpus/$target" "$build/artifacts"
seeds=("$build/seeds/$target")
case $target in
  fuzz_data_file|fuzz_check_unpack|fuzz_headless_walk)
    [ -d "$build/../issue" ] && seeds+=("$build/../issue") ;;
esac
exec "$build/$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=65536 \
  -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" "$@" "$build/corpus/$target" "${seeds[@]}"
