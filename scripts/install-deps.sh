#!/usr/bin/env bash
# Installs the Debian packages that building, running, testing and screenshotting Velmo need.
# Skips everything when all of them are already present, so a second run costs about a second.
set -euo pipefail

packages=(
  # build; lld links the many test programs a few times faster than the default linker
  cmake ninja-build g++ pkg-config lld
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
  # the statistics window's chart; Debian 12's Charts CMake package asks for Qt6OpenGL's, which
  # qt6-charts-dev does not bring along
  qt6-charts-dev libqt6opengl6-dev
  libjpeg62-turbo-dev
  # grouping a phone number imported from the address book
  libphonenumber-dev
  # the voice of the spoken numbers: espeak-ng's library and its voices, the Russian one among them; Qt
  # Multimedia plays it
  libespeak-ng-dev espeak-ng-data qt6-multimedia-dev
  # run; the answer log opens its SQLite file through Qt SQL's driver plugin; printing goes through Qt
  # Print Support and its CUPS plugin
  libqt6svg6 qt6-qpa-plugins libqt6sql6-sqlite libqt6charts6 libphonenumber8 libqt6printsupport6
  libqt6multimedia6
  fonts-liberation2 fontconfig
  # Qt's own dialogs and buttons in Russian
  qt6-translations-l10n
  # tests and screenshots; the validators check the desktop entry and the AppStream file, clang-format
  # the layout of the source, poppler's tools read the printed sheets back from their PDF files; a
  # session bus, the accessibility bus and pyatspi read the program as a screen reader does
  xvfb xauth imagemagick x11-utils desktop-file-utils appstream clang-format poppler-utils
  dbus-bin dbus-daemon at-spi2-core python3-pyatspi
  # a sound server with a null output, whose monitor records what the spoken numbers played
  pulseaudio pulseaudio-utils
  # image-word suggestions read the Russian spelling dictionary
  hunspell-ru
)
# Extra groups, asked for by the targets that need them.
for extra in "$@"; do
  case "$extra" in
    faults) packages+=(strace fiu-utils libfiu-dev util-linux) ;;
    fuzz) packages+=(clang libclang-rt-14-dev llvm) ;;
    bench) packages+=(libbenchmark-dev valgrind hyperfine) ;;
    package) packages+=(dpkg-dev desktop-file-utils appstream file) ;;
    *) echo "install-deps: unknown group '$extra'" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# A stale package list makes apt fail on versions that moved on; refresh it first.
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
