#!/usr/bin/env bash
# `make fuzz`: builds the libFuzzer targets of fuzz/ with clang++ (address and undefined-behaviour
# sanitizers on, the program's libraries instrumented too) in build-fuzz, then runs every target for
# FUZZ_SECONDS seconds (default 60). Fails on the first crash, sanitizer report, leak or timeout; the
# input that caused it is kept in build-fuzz/artifacts/. Inputs the fuzzer finds go to
# build-fuzz/corpus/<target>; copy the telling ones into fuzz/corpus/<target>/ and every `make test`
# replays them.
#
#   FUZZ_SECONDS=600 make fuzz        longer runs
#   FUZZ_TARGETS="record split" make fuzz
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh fuzz

build=${FUZZ_BUILD:-build-fuzz}
seconds=${FUZZ_SECONDS:-60}
jobs=${JOBS:-$(nproc)}
all_targets=$(sed -n 's/^set(VELMO_FUZZ_TARGETS \(.*\))$/\1/p' fuzz/Targets.cmake)
targets=${FUZZ_TARGETS:-$all_targets}

if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja \
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELMO_BUILD_FUZZ=ON -DVELMO_BUILD_TESTS=OFF -DVELMO_SANITIZE=ON -DVELMO_WERROR=ON \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link"
fi
cmake --build "$build" --target velmo_fuzzers velmo_modules -j "$jobs"

export QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES='qt.qpa.*=false'
# The contacts' targets group numbers through the phone module, as the program does.
export VELMO_MODULE_DIR=$(cd "$build" && pwd)/src/app/modules
export ASAN_OPTIONS=detect_leaks=1
# The grid's widget reaches fontconfig, which keeps caches for the life of the process; they are not
# ours and would otherwise show as leaks of whichever input first needed them.
printf 'leak:libfontconfig.so\n' >"$build/lsan.supp"
export LSAN_OPTIONS="suppressions=$PWD/$build/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
mkdir -p "$build/artifacts" "$build/logs"

summary=()
failed=0
for t in $targets; do
  corpus="$build/corpus/$t"
  mkdir -p "$corpus"
  log="$build/logs/$t.log"
  echo "== fuzz_$t: $seconds s"
  set +e
  "$build/fuzz/fuzz_$t" "$corpus" "fuzz/corpus/$t" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$t-" >"$log" 2>&1
  rc=$?
  set -e
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  units=$(find "$corpus" -type f | wc -l)
  if [ "$rc" -ne 0 ]; then
    failed=1
    summary+=("fuzz_$t: FAILED (exit $rc) after ${runs:-?} runs; see $log and $build/artifacts/")
    tail -40 "$log"
  else
    summary+=("fuzz_$t: ${runs:-?} runs in $seconds s, $units inputs in $corpus, no crash")
  fi
done

echo
printf '%s\n' "${summary[@]}"
exit "$failed"
