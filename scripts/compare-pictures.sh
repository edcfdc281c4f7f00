#!/usr/bin/env bash
# Draws every picture the machine's packages ship under /usr/share, a generated set of extremes
# and the pictures the tests make, with this tree's document image library and with each other
# commit's, and reports what one build draws and another refuses, every crash and time-out, and
# every change of more than 2 in mean difference from Pillow's area reduction.
#
#   bash scripts/compare-pictures.sh [--corpus N] OTHER_COMMIT [OTHER_COMMIT...]
#
# --corpus N draws at most N of the shipped pictures (all the kinds there are few of, the rest of
# the commonest kind picked by their content's hash); 0 draws them all, the default is 600.
# Each other commit's files are copied out and its library built in build-compare/<commit>/;
# the drawings, the record of every render and the report (report.md) land in build-compare/.
set -euo pipefail
cd "$(dirname "$0")/.."
corpus=600
if [[ ${1:-} == --corpus ]]; then
  corpus=$2
  shift 2
fi
if [[ $# -eq 0 ]]; then
  echo "usage: bash scripts/compare-pictures.sh [--corpus N] OTHER_COMMIT [OTHER_COMMIT...]" >&2
  exit 2
fi
bash scripts/install-deps.sh
out=build-compare
mkdir -p "$out"

# Two or three compile jobs: the machine is shared with other builds.
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j 3 --target Tovane2DocLib MakePictureDocument DumpTestPictures
builds=(--build "this tree=build/program/libTovane2DocLib.so")
for commit in "$@"; do
  sha=$(git rev-parse --short=10 "$commit^{commit}")
  if [[ ! -d $out/$sha/src ]]; then
    mkdir -p "$out/$sha/src"
    git archive "$sha" | tar -x -C "$out/$sha/src"
  fi
  cmake -S "$out/$sha/src" -B "$out/$sha/build" -G Ninja -DBUILD_TESTING=OFF >/dev/null
  cmake --build "$out/$sha/build" -j 3 --target Tovane2DocLib
  builds+=(--build "$commit=$out/$sha/build/program/libTovane2DocLib.so")
done

# Debian's own Python, which has Pillow; it leaves no compiled modules beside the scripts.
export PYTHONDONTWRITEBYTECODE=1
/usr/bin/python3 scripts/compare_pictures/compare.py --tools build/tests/imageserver --out "$out" \
  --corpus "$corpus" "${builds[@]}"
