#!/usr/bin/env bash
# Checks the Debian package as a learner's machine would meet it, without installing it: unpacks it into
# a throw-away root, checks its control data and file list, that the program's libraries resolve, that
# the shipped desktop and AppStream files validate, and that the unpacked launcher seeds a fresh working
# folder and keeps the program running. The machine's own package database is never touched.
#   check-package.sh [velmo_*.deb]
set -euo pipefail
cd "$(dirname "$0")/.."

deb=${1:-}
if [ -z "$deb" ]; then
  debs=(build-package/velmo_*.deb)
  if [ ! -f "${debs[0]}" ]; then
    echo "check-package: no build-package/velmo_*.deb; make it with: make package" >&2
    exit 1
  fi
  if [ ${#debs[@]} -ne 1 ]; then
    echo "check-package: more than one package in build-package/: ${debs[*]}" >&2
    exit 1
  fi
  deb=${debs[0]}
fi

# The application id is set once, in CMakeLists.txt; the desktop entry is named after it.
app_id=$(basename packaging/*.desktop .desktop)
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok:   $*"; }

source scripts/xvfb.sh
tmp=$(mktemp -d)
program=""
cleanup() {
  if [ -n "$program" ]; then kill "$program" 2>/dev/null || true; wait "$program" 2>/dev/null || true; fi
  stop_xvfb
  rm -rf "$tmp"
}
trap cleanup EXIT

echo "== $deb"
dpkg-deb --field "$deb" | sed 's/^/    /'

# Control data: the name, the section and every run-time need a learner's apt must pull in.
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = velmo ] && pass "package name velmo" || fail "package name is '$(field Package)'"
[ "$(field Section)" = education ] && pass "section education" || fail "section is '$(field Section)'"
version=$(sed -n 's/^project(velmo VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
case "$(field Version)" in
  "$version"|"$version"-*) pass "version $(field Version) from project() $version" ;;
  *) fail "version $(field Version) does not match project() $version" ;;
esac
depends=$(field Depends)
for need in libqt6widgets6 libqt6gui6 libqt6core6 libqt6svg6 qt6-qpa-plugins libqt6sql6-sqlite libqt6charts6 \
  libphonenumber8 libqt6printsupport6 libqt6multimedia6 espeak-ng-data libjpeg62-turbo fonts-liberation2 \
  qt6-translations-l10n; do
  grep -Eq "(^|, )$need( |,|$)" <<<"$depends" && pass "depends on $need" || fail "Depends lacks $need: $depends"
done
grep -Eq "(^|, )hunspell-ru( |,|$)" <<<"$(field Recommends)" && pass "recommends hunspell-ru" ||
  fail "Recommends lacks hunspell-ru"

# The file list.
root=$tmp/root
dpkg-deb -x "$deb" "$root"
dpkg-deb --contents "$deb" | awk '{print $1, $6}' | sed 's/^/    /'
for path in usr/bin/velmo usr/libexec/velmo/velmo usr/share/velmo/data/99.txt usr/share/velmo/data/999.txt \
  "usr/share/applications/$app_id.desktop" "usr/share/icons/hicolor/scalable/apps/$app_id.svg" \
  "usr/share/metainfo/$app_id.metainfo.xml" usr/share/doc/velmo/copyright \
  usr/libexec/velmo/modules/libvelmo-phone.so usr/libexec/velmo/modules/libvelmo-voice.so \
  usr/libexec/velmo/modules/libvelmo-sound.so usr/libexec/velmo/modules/libvelmo-printer.so \
  usr/libexec/velmo/modules/libvelmo-charts.so usr/libexec/velmo/modules/libvelmo-log.so; do
  [ -f "$root/$path" ] && pass "/$path" || fail "/$path is missing"
done
unexpected=$(cd "$root" && find . -type f | grep -Ev "^\./usr/(bin/velmo|libexec/velmo/(velmo|modules/libvelmo-(phone|voice|sound|printer|charts|log)\.so)|share/(velmo/data/99?9\.txt|applications/$app_id\.desktop|icons/hicolor/scalable/apps/$app_id\.svg|metainfo/$app_id\.metainfo\.xml|doc/velmo/copyright))$" || true)
[ -z "$unexpected" ] && pass "no stray files" || fail "files the package should not ship: $unexpected"
for table in 99.txt 999.txt; do
  cmp -s "data/$table" "$root/usr/share/velmo/data/$table" && pass "$table is the checkout's default table" ||
    fail "$table differs from data/$table"
done

# The launcher is what users start; the real program is a stripped executable out of PATH.
head -n1 "$root/usr/bin/velmo" | grep -q '^#!.*bash' && [ -x "$root/usr/bin/velmo" ] &&
  pass "/usr/bin/velmo is the launcher script" || fail "/usr/bin/velmo is not the launcher: $(file -b "$root/usr/bin/velmo")"
kind=$(file -b "$root/usr/libexec/velmo/velmo")
grep -q ELF <<<"$kind" && grep -q ', stripped' <<<"$kind" && pass "program is a stripped ELF executable" ||
  fail "program: $kind"
missing=$(ldd "$root/usr/libexec/velmo/velmo" | grep 'not found' || true)
[ -z "$missing" ] && pass "ldd resolves every library" || fail "unresolved libraries: $missing"
# The modules a feature opens on first use: each opens from the installed folder and is used once, as the
# program uses it (the sound module opens; without a sound server it says there is no device).
modules=$root/usr/libexec/velmo/modules
if python3 - "$modules" >"$tmp/modules.log" 2>&1 <<'PY'
import ctypes, sys
folder = sys.argv[1]
phone = ctypes.CDLL(folder + "/libvelmo-phone.so")
out = ctypes.create_string_buffer(64)
n = phone.VelmoFormatPhone(b"+79161234567", b"RU", out, 64)
assert out.value[:n] == b"+7 916 123-45-67", out.value
voice = ctypes.CDLL(folder + "/libvelmo-voice.so")
said = [0] * 10
TAKE = ctypes.CFUNCTYPE(None, ctypes.c_void_p, ctypes.c_int, ctypes.POINTER(ctypes.c_short), ctypes.c_int)
def take(context, digit, samples, count):
    said[digit] += count
rate = voice.VelmoSayDigits(b"ru", TAKE(take), None)
assert rate > 0 and all(said), (rate, said)
sound = ctypes.CDLL(folder + "/libvelmo-sound.so")
for name in ("VelmoSoundOpen", "VelmoSoundPlay", "VelmoSoundPlayed", "VelmoSoundClose"):
    getattr(sound, name)
ctypes.CDLL(folder + "/libvelmo-printer.so").VelmoPrint
charts = ctypes.CDLL(folder + "/libvelmo-charts.so")
charts.VelmoMakeDaysChart, charts.VelmoMakeAttemptsChart
# The answer log's module is used by the installed program itself, below.
ctypes.CDLL(folder + "/libvelmo-log.so").VelmoLogFiles
print("phone", out.value.decode(), "voice", rate, "Hz", said)
PY
then
  pass "modules open and work: $(cat "$tmp/modules.log")"
else
  fail "modules: $(cat "$tmp/modules.log")"
fi
for module in "$modules"/*.so; do
  missing=$(ldd "$module" | grep 'not found' || true)
  [ -z "$missing" ] && pass "ldd resolves every library of $(basename "$module")" ||
    fail "unresolved libraries of $(basename "$module"): $missing"
done

desktop-file-validate "$root/usr/share/applications/$app_id.desktop" && pass "desktop-file-validate" ||
  fail "desktop-file-validate"
appstreamcli validate --no-net --no-color "$root/usr/share/metainfo/$app_id.metainfo.xml" >"$tmp/as.log" 2>&1 &&
  pass "appstreamcli validate --no-net" || { cat "$tmp/as.log"; fail "appstreamcli validate"; }
grep -q "^Exec=velmo$" "$root/usr/share/applications/$app_id.desktop" && pass "desktop entry starts the launcher" ||
  fail "desktop entry's Exec is not the launcher"

# A first start on a fresh account: the launcher must seed the working folder and hand over to the
# program, which must then keep running with its window open.
home=$tmp/home
mkdir -p "$home"
if command -v Xvfb >/dev/null; then
  start_xvfb "$tmp" || { fail "Xvfb did not start"; exit 1; }
  screen=(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$XVFB_DISPLAY")
  echo "    running under Xvfb $XVFB_DISPLAY"
else
  screen=(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen)
  echo "    no Xvfb: running on the offscreen platform"
fi
env -i PATH=/usr/bin:/bin HOME="$home" LANG=C.UTF-8 "${screen[@]}" "$root/usr/bin/velmo" >"$tmp/run.log" 2>&1 &
program=$!
# The launcher execs the program, so the same process becomes the installed binary once seeding is done;
# then the program is up when its main window is mapped. Offscreen there is no window to see, so it
# gets two seconds to fail instead.
started=""
for _ in $(seq 150); do
  kill -0 "$program" 2>/dev/null || break
  if [ "$(readlink -f "/proc/$program/exe")" = "$(readlink -f "$root/usr/libexec/velmo/velmo")" ]; then
    if [ -n "$XVFB_PID" ]; then
      for id in $(DISPLAY=$XVFB_DISPLAY xwininfo -root -tree 2>/dev/null | awk '/Velmo/ {print $1}'); do
        DISPLAY=$XVFB_DISPLAY xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && started=yes
      done
      [ -n "$started" ] && break
    else
      sleep 2
      kill -0 "$program" 2>/dev/null && started=yes
      break
    fi
  fi
  sleep 0.2
done
[ -n "$started" ] && pass "launcher started the unpacked program (pid $program) and its window is open" ||
  fail "the program did not come up: $(cat "$tmp/run.log")"
for table in 99.txt 999.txt; do
  cmp -s "data/$table" "$home/.local/share/velmo/$table" && pass "working folder seeded with $table" ||
    fail "working folder lacks $table"
done
[ "$(readlink -f "/proc/$program/cwd" 2>/dev/null)" = "$(readlink -f "$home/.local/share/velmo")" ] &&
  pass "program runs in ~/.local/share/velmo" || fail "program runs elsewhere"
# After its first frame the program opens the answer log, through its module, in the working folder.
log=$home/.local/share/velmo/velmo-log.sqlite
for _ in $(seq 50); do
  [ -s "$log" ] && break
  sleep 0.2
done
[ -s "$log" ] && grep -q "/usr/libexec/velmo/modules/libvelmo-log.so" "/proc/$program/maps" 2>/dev/null &&
  pass "the program opened its answer log through the log module" ||
  fail "no answer log was opened: $(cat "$tmp/run.log")"
kill -0 "$program" 2>/dev/null && pass "program still running; stopping it" || fail "program ended: $(cat "$tmp/run.log")"

if [ "$failures" -eq 0 ]; then
  echo "check-package: all checks passed for $deb"
else
  echo "check-package: $failures check(s) failed for $deb" >&2
  exit 1
fi
