#!/usr/bin/env bash
# Makes a Debian 12 machine ready to build, run and test Tovane2. Run as root.
# Touches apt only when a package is missing, so a ready machine costs nothing.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ pkg-config
  # Qt 6: Core, Gui, Widgets, PrintSupport, and the tools (moc, rcc)
  qt6-base-dev qt6-base-dev-tools libqt6printsupport6
  # Qt's own dialogs and buttons in Japanese
  qt6-translations-l10n
  # the toolbar pictures: the icon theme and Qt's SVG renderer that draws it
  breeze-icon-theme libqt6svg6
  # the picture readers (BMP is our own) and the GIF writer
  libjpeg62-turbo-dev libspng-dev libgif-dev
  # the Japanese faces the interface and the labels use, and the font system's list of every
  # name a family has (Latin and Japanese)
  fonts-ipafont-gothic fonts-ipafont-mincho fontconfig libfontconfig-dev
  # tests and benchmarks (the font-table test copies DejaVu Sans under a second foundry)
  libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core
  # independent readers of what we draw: barcodes, QR symbols, printed PDFs, and djpeg, which
  # reads the arithmetic-coded JPEGs Pillow cannot
  zbar-tools poppler-utils libjpeg-turbo-progs
  # the reference QR encoder the benchmark compares against
  libqrencode-dev
  # libFuzzer and the sanitizer runtimes
  clang libclang-rt-14-dev
  # the ctypes test of the document image library, and Pillow, the independent reader our
  # picture decoders are compared with
  python3 python3-pil
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "install-deps: these packages are missing and installing them needs root: ${missing[*]}" >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
