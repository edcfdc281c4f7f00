#!/usr/bin/env bash
# Builds the document fuzzer with clang in build-fuzz/ and runs it on a copy of the seed
# documents for the given number of seconds (300 unless told). Findings land in
# build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
cmake -S . -B build-fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DTOVANE2_FUZZ=ON \
  -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined" \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined" >/dev/null
cmake --build build-fuzz -j 4 --target fuzz_open_document make_fuzz_seeds
mkdir -p build-fuzz/corpus build-fuzz/findings
cp -n fuzz/seeds/* build-fuzz/corpus/
export ASAN_OPTIONS=detect_leaks=0
build-fuzz/fuzz/fuzz_open_document build-fuzz/corpus -max_total_time="$seconds" -timeout=10 \
  -rss_limit_mb=4096 -artifact_prefix=build-fuzz/findings/ -print_final_stats=1
