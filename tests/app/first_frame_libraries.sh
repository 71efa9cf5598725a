#!/usr/bin/env bash
# What the program's first frame loads beyond a bare Qt window's: the two start-up harnesses each write,
# at their first frame, the shared libraries they have mapped. The program may map one more, the picture
# decoder of its title page; nothing a module brings (the answer log's SQLite, the charts, printing, the
# phone number library, the voice, the sound output) may be among them.
#   first_frame_libraries.sh <startup_velmo> <startup_bare> <source folder>
set -euo pipefail
velmo=$1 bare=$2 source=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$source/data/99.txt" "$source/data/999.txt" "$work/"
for who in velmo bare; do
  binary=$velmo
  [ "$who" = bare ] && binary=$bare
  (cd "$work" && env -u DISPLAY QT_QPA_PLATFORM=offscreen VELMO_STARTUP_REPORT="$work/$who.report" "$binary" >/dev/null 2>&1)
done
libs() { sed -n 's/^lib //p' "$work/$1.report" | sort -u; }
only=$(comm -23 <(libs velmo) <(libs bare))
echo "mapped by the program alone at its first frame: $(echo $only)"
allowed='^libjpeg\.so'
status=0
for lib in $only; do
  if ! grep -Eq "$allowed" <<<"$lib"; then
    echo "FAIL: $lib is loaded before the first frame"
    status=1
  fi
done
[ -n "$(libs velmo)" ] || { echo "FAIL: the program wrote no report"; status=1; }
exit $status
