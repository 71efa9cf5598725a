#!/usr/bin/env bash
# `make test-asan`: the whole test suite built with AddressSanitizer and UndefinedBehaviorSanitizer
# (g++, -DVELMO_SANITIZE=ON) in build-asan, leak detection on. Passes only when every test passes and no
# sanitizer said anything, in any test or in any process a test started.
set -euo pipefail
cd "$(dirname "$0")/.."

# The fault tests among the suite need strace, libfiu and setpriv.
bash scripts/install-deps.sh faults

build=${ASAN_BUILD:-build-asan}
jobs=${JOBS:-$(nproc)}

if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMO_SANITIZE=ON -DVELMO_WERROR=ON
fi
cmake --build "$build" -j "$jobs"

# Caches that Qt's plugins and fontconfig keep until the process ends, allocated behind our back; none
# of these frames is ours.
cat >"$build/lsan.supp" <<'EOF'
leak:libfontconfig.so
EOF

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
export LSAN_OPTIONS="suppressions=$PWD/$build/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

cd "$build"
status=0
ctest --output-on-failure -j "$jobs" --timeout 1200 || status=$?

# A report in a process whose failure a test tolerated still counts.
if grep -nE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: (Address|UndefinedBehavior)Sanitizer' \
  Testing/Temporary/LastTest.log; then
  echo "test-asan: sanitizer reports above (Testing/Temporary/LastTest.log)" >&2
  status=1
fi
exit "$status"
