#!/usr/bin/env bash
# Installs the build into a scratch prefix and starts the installed launcher the way a desktop does. The
# installed program is swapped for a stand-in that records where and how it was started, so that the
# launcher's part (finding the program and the tables, seeding, keeping the learner's tables) is checked
# without a window. The same launcher serves `make run` from a checkout, which is checked too.
#   installed_launcher.sh <source folder> <build folder> <application id>
set -uo pipefail
src=$1
build=$2
app_id=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if ! cmake --install "$build" --prefix "$tmp/usr" >"$tmp/install.log" 2>&1; then
  cat "$tmp/install.log"
  echo "FAIL: cmake --install"
  exit 1
fi
prefix=$tmp/usr
for path in bin/velmo libexec/velmo/velmo share/velmo/data/99.txt share/velmo/data/999.txt \
  "share/applications/$app_id.desktop" "share/icons/hicolor/scalable/apps/$app_id.svg" \
  "share/metainfo/$app_id.metainfo.xml"; do
  [ -f "$prefix/$path" ] || fail "install lacks $path"
done
[ "$failures" -eq 0 ] || exit 1
cmp -s "$build/src/app/velmo" "$prefix/libexec/velmo/velmo" || fail "libexec/velmo/velmo is not the built program"
head -n1 "$prefix/bin/velmo" | grep -q '^#!.*bash' || fail "bin/velmo is not the launcher"
[ -x "$prefix/bin/velmo" ] || fail "bin/velmo is not executable"
for table in 99.txt 999.txt; do
  cmp -s "$src/data/$table" "$prefix/share/velmo/data/$table" || fail "installed $table is not data/$table"
done

# The stand-in program: one line for its working folder, then one per argument.
cat >"$prefix/libexec/velmo/velmo" <<'STUB'
#!/bin/sh
{ pwd; printf '%s\n' "$@"; } >"$VELMO_STARTED"
STUB
chmod +x "$prefix/libexec/velmo/velmo"
stub_copy=$tmp/stub-velmo
cp "$prefix/libexec/velmo/velmo" "$stub_copy"

# start <launcher> <home> [args...]: a desktop's start, with nothing of this session's environment.
start() {
  local launcher=$1 home=$2
  shift 2
  rm -f "$tmp/started"
  env -i PATH=/usr/bin:/bin HOME="$home" QT_QPA_PLATFORM=offscreen VELMO_STARTED="$tmp/started" ${XDG:+XDG_DATA_HOME=$XDG} \
    "$launcher" "$@" >"$tmp/launcher.log" 2>&1
}
started_in() { [ -f "$tmp/started" ] && [ "$(head -n1 "$tmp/started")" = "$1" ]; }

# A first start seeds the working folder and runs the program there, passing on Qt's options.
home=$tmp/home
mkdir -p "$home"
work=$home/.local/share/velmo
XDG="" start "$prefix/bin/velmo" "$home" -style Fusion || fail "first start failed: $(cat "$tmp/launcher.log")"
started_in "$work" || fail "program did not start in $work: $(cat "$tmp/started" 2>/dev/null)"
[ "$(tail -n +2 "$tmp/started" 2>/dev/null | tr '\n' ' ')" = "-style Fusion " ] || fail "program options were not passed on"
for table in 99.txt 999.txt; do
  cmp -s "$src/data/$table" "$work/$table" || fail "first start did not seed $table"
done

# The learner's own table survives a later start; a deleted one comes back.
printf 'own table\r\n' >"$work/99.txt"
rm "$work/999.txt"
XDG="" start "$prefix/bin/velmo" "$home" || fail "second start failed: $(cat "$tmp/launcher.log")"
[ "$(cat "$work/99.txt")" = $'own table\r' ] || fail "the learner's 99.txt was overwritten"
cmp -s "$src/data/999.txt" "$work/999.txt" || fail "a deleted 999.txt was not seeded again"

# XDG_DATA_HOME moves the working folder; a link to the launcher (as from /usr/local/bin) still finds
# the program beside the launcher's real place.
ln -s "$prefix/bin/velmo" "$tmp/linked-velmo"
XDG=$tmp/xdg start "$tmp/linked-velmo" "$home" || fail "start through a link failed: $(cat "$tmp/launcher.log")"
started_in "$tmp/xdg/velmo" || fail "XDG_DATA_HOME was not honoured"
[ -f "$tmp/xdg/velmo/99.txt" ] || fail "the folder under XDG_DATA_HOME was not seeded"

# Without any screen the launcher says so instead of starting the program.
rm -f "$tmp/started"
if env -i PATH=/usr/bin:/bin HOME="$home" VELMO_STARTED="$tmp/started" "$prefix/bin/velmo" >"$tmp/launcher.log" 2>&1; then
  fail "start without a screen succeeded"
fi
[ ! -f "$tmp/started" ] || fail "program was started without a screen"
grep -q DISPLAY "$tmp/launcher.log" || fail "no word about the missing screen: $(cat "$tmp/launcher.log")"

# From a checkout, as `make run` does: the named program, the tables beside the sources.
home2=$tmp/home2
mkdir -p "$home2"
XDG="" start "$src/scripts/velmo-launch.sh" "$home2" "$stub_copy" || fail "checkout start failed: $(cat "$tmp/launcher.log")"
started_in "$home2/.local/share/velmo" || fail "checkout start did not run the named program in the working folder"
[ "$(tail -n +2 "$tmp/started" 2>/dev/null)" = "" ] || fail "checkout start passed the program's path on as an option"
for table in 99.txt 999.txt; do
  cmp -s "$src/data/$table" "$home2/.local/share/velmo/$table" || fail "checkout start did not seed $table"
done

if [ "$failures" -ne 0 ]; then
  echo "$failures fault(s)"
  exit 1
fi
echo "installed launcher finds the program and the tables, seeds and keeps the working folder"
