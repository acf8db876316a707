#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (only those missing), then configures and
# builds the project. Sourced by start.sh and test.sh; sets BUILD_DIR. ARDEVA_WERROR=1 makes every
# warning an error; ARDEVA_TARGETS="ardeva ardeva-cli" builds only those, without the tests and benchmarks.
#   --sanitize   a second build with AddressSanitizer and UndefinedBehaviorSanitizer, in build-sanitize/
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

packages=(
  cmake g++ make pkg-config
  qt6-base-dev libsqlite3-dev libsodium-dev zlib1g-dev libxlsxwriter-dev
  libgtest-dev libbenchmark-dev
  python3-dbfread          # reads our tables back in the interoperability tests
  python3-openpyxl         # reads our spreadsheets back
  fonts-dejavu-core        # Romanian letters in headless windows
  fonts-liberation2        # the face of Arial, in which reports are set
  poppler-utils            # the tests read printed pages back (pdftotext, pdftoppm)
  qt6-translations-l10n    # Qt's own translations, loaded at start
  clang-format             # the tests check that every source keeps the project's format
)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi

BUILD_DIR=build
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
  BUILD_DIR=build-sanitize
  # Unoptimized: quicker to build, and the reports point at the very line.
  options=(-DCMAKE_BUILD_TYPE=Debug -DARDEVA_SANITIZE=ON -DARDEVA_BENCHMARKS=OFF)
fi
# The test runs treat a warning as an error, so that none creeps in.
[ -z "${ARDEVA_WERROR:-}" ] || options+=(-DCMAKE_COMPILE_WARNING_AS_ERROR=ON)
cmake -S . -B "$BUILD_DIR" "${options[@]}" >/dev/null
targets=()
for target in ${ARDEVA_TARGETS:-}; do targets+=(--target "$target"); done
cmake --build "$BUILD_DIR" -j "$(nproc)" "${targets[@]}"
