#!/usr/bin/env bash
# Builds a fuzz target with clang in build-fuzz/ and runs it on a copy of its seeds for the
# given number of seconds (300 unless told). Findings land in build-fuzz/findings/<target>/.
#
#   bash fuzz/run.sh [target] [seconds]
#
# Targets: open_document (the default), template_info, sentence_file, clip_record, picture.
set -euo pipefail
cd "$(dirname "$0")/.."
target=open_document
if [[ $# -gt 0 && ! $1 =~ ^[0-9]+$ ]]; then
  target=$1
  shift
fi
seconds=${1:-300}
if [[ ! -d fuzz/seeds/$target ]]; then
  echo "no such fuzz target: $target (see fuzz/seeds/)" >&2
  exit 2
fi
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
flags+=" -fsanitize-coverage-ignorelist=$PWD/fuzz/coverage-ignore.txt"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DTOVANE2_FUZZ=ON \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" >/dev/null
cmake --build build-fuzz -j 3 --target "fuzz_$target"
corpus=build-fuzz/corpus/$target
findings=build-fuzz/findings/$target
mkdir -p "$corpus" "$findings"
cp -n "fuzz/seeds/$target"/* "$corpus/"
# Leaks are looked for after every input; those of the system libraries that the program loads
# but does not own are the ones the tests pass over too. fontconfig is built without frame
# pointers, so only the slower unwinder follows an allocation through it to the function the
# suppressions name.
export ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0
export LSAN_OPTIONS=suppressions=$PWD/tests/support/lsan.supp
# The picture target's build holds pictures to a 256th of the program's limits (fuzz/CMakeLists.txt),
# under which the costliest picture takes a quarter of a second and 90 MB, half a second on a
# machine loaded twice over; it flags any input past six times that or 256 MB. The sanitizer's
# quarantine of freed memory is kept small, so that what is measured is the program's own.
timeout=10
rss=4096
if [[ $target == picture ]]; then
  timeout=3
  rss=256
  export ASAN_OPTIONS=$ASAN_OPTIONS:quarantine_size_mb=16
fi
"build-fuzz/fuzz/fuzz_$target" "$corpus" -max_total_time="$seconds" -timeout="$timeout" \
  -rss_limit_mb="$rss" -artifact_prefix="$findings/" -print_final_stats=1
