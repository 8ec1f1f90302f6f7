#!/usr/bin/env bash
# Installs the Debian packages hozokko needs to build and test, when missing.
# With --fuzz, or in CI, also what the fuzz targets need (scripts/fuzz.sh).
set -euo pipefail

packages=(
    build-essential    # C++ compiler and make tools
    cmake              # build configuration
    ninja-build        # fast incremental builds
    ccache             # keeps rebuilds quick
    pkg-config
    libfmt-dev         # text formatting
    nlohmann-json3-dev # JSON output of the command-line tool
    libcli11-dev       # command-line parsing
    libgtest-dev       # unit tests
    libgmock-dev
    libbenchmark-dev   # speed measurements in bench/
    libosmesa6-dev     # Mesa's software OpenGL: the peer of the render benchmarks only
    python3            # checks the JSON of the command-line tool and the layers in the tests
    clang-format       # the format check of CI (scripts/check-format.sh)
    qt6-base-dev       # Qt Gui and Widgets: the windows, drawing into images and PDF files
    qt6-svg-dev        # Qt Svg: drawing layouts into SVG files
    libcurl4-openssl-dev # HTTP requests of the sample download
    fonts-noto-cjk     # Japanese fonts that stand in for the data's font names
    qt6-translations-l10n # Qt's own dialogs and buttons in Japanese (qtbase_ja.qm)
    desktop-file-utils # the package test validates the desktop entry
    appstream          # ... and the AppStream metainfo
    file               # CPack finds the programs of the Debian package with it
    poppler-utils      # reading printed PDF sheets back in the tests (pdftotext, pdfinfo)
    cups               # a CUPS queue of the printing test's own
    printer-driver-cups-pdf # the PDF printer behind that queue
)

# clang, and its libFuzzer and sanitizer runtimes, which come in a package of
# their own; llvm brings llvm-symbolizer, which names the lines of a fault.
if [ "${1:-}" = "--fuzz" ] || [ "${CI:-}" = "true" ]; then
    packages+=(clang libclang-rt-dev llvm)
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing Debian packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
else
    echo "Please install these packages as root: ${missing[*]}" >&2
    exit 1
fi
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
