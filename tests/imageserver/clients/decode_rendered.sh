#!/usr/bin/env bash
# Builds a document holding a barcode and a QR code, has a client of the library render it,
# and checks that zbarimg reads both symbols from the client's picture.
# Usage: decode_rendered.sh MAKER WORKDIR CLIENT [ARGS...]
#   MAKER DOC writes the document and prints what zbarimg is to read from it;
#   the client is run with DOC PICTURE appended.
set -euo pipefail
maker=$1 dir=$2
shift 2
rm -rf "$dir"
mkdir -p "$dir"
expected=$("$maker" "$dir/symbols.kvd" | sort)
"$@" "$dir/symbols.kvd" "$dir/label.ppm"
found=$(zbarimg --quiet "$dir/label.ppm" | sort || true)
if [ "$found" != "$expected" ]; then
  printf 'zbarimg read:\n%s\nexpected:\n%s\n' "$found" "$expected" >&2
  exit 1
fi
echo "decoded: $(echo "$found" | tr '\n' ' ')"
