#!/usr/bin/env bash
# Builds the Debian package of Velmo into build-package/: a Release build, stripped, packed by CPack.
# Then checks it the way a learner's machine would meet it, without installing it (check-package.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh package

build=build-package
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMO_BUILD_TESTS=OFF
cmake --build "$build" -j "$(nproc)"
# A package left from an older version would make "the" package ambiguous for the checks.
rm -f "$build"/velmo_*.deb
(cd "$build" && cpack -G DEB)
deb=$(ls "$build"/velmo_*.deb)
bash scripts/check-package.sh "$deb"
echo "Package: $deb"
