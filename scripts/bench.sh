#!/usr/bin/env bash
# Measures what the learner waits for and what the program costs the machine, and prints one line per
# figure: "name median unit". Reports only; never fails on a target.
#
#   bash scripts/bench.sh              start-up and memory (real X server and headless) and the
#                                      per-keystroke benchmarks
#   bash scripts/bench.sh --profile    also a callgrind profile of both start-ups (headless), summarised
#
# Environment: RUNS (start-ups of each kind per platform, default 31), FRAME_RUNS (start-ups of each kind
# that report what their first frame holds, default 11), BENCH_REPS (repetitions of each
# keystroke benchmark, default 9), BUILD_DIR (default build-bench), STARTUP_VARIANTS (more start-up
# harnesses to interleave, as "name=/path/to/startup_velmo ...", reported like the program itself),
# SKIP_KEYSTROKE=1 (no per-keystroke figures), SKIP_ANSWERLOG=1 (no answer-log figures), SKIP_PRACTICE=1 (no
# practice figures), SKIP_STATS=1 (no
# statistics-window figures), SKIP_SPOKEN=1 (no spoken-numbers figures).
#
# Start-up: the real program (bench/startup/StartupVelmo.cpp, what main() runs, both tables in its
# folder) and a bare Qt window of the same size with the same five menu commands, each ended right after
# its first complete frame. They run alternately, one after the other, so that a slow spell of the
# machine hits both alike. Figures: wall time from fork to exit; time from fork to the window mapped (its
# first expose) and to the first complete frame (both taken inside the process on the same clock);
# processor time (user + system) of the process,
# which a busy machine disturbs less than the wall time; peak resident memory. STARTUP_END=idle moves
# the end point to the first moment after that frame at which the program waits for input.
#
# What the first frame holds: the same two, interleaved, each reporting at its first frame the shared
# libraries it has mapped and its resident memory, and its resident memory a second later.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$here"
runs=${RUNS:-31}
reps=${BENCH_REPS:-9}
build=${BUILD_DIR:-build-bench}
case "$build" in /*) ;; *) build=$here/$build ;; esac
profile=0
for arg in "$@"; do
  case "$arg" in
    --profile) profile=1 ;;
    *) echo "bench: unknown option '$arg'" >&2; exit 2 ;;
  esac
done

bash scripts/install-deps.sh bench >&2

# ---------------------------------------------------------------- build (optimised)
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMO_BUILD_BENCH=ON -DVELMO_BUILD_TESTS=OFF >&2
cmake --build "$build" -j "$(nproc)" --target startup_velmo startup_bare startup_probe bench_keystroke \
  bench_answerlog bench_stats bench_practice bench_spoken bench_modules bench_pages >&2
# The harnesses and benchmarks live elsewhere than the program, so they are told where its modules are.
export VELMO_MODULE_DIR=$build/src/app/modules
velmo=$build/bench/startup/startup_velmo
bare=$build/bench/startup/startup_bare
probe=$build/bench/startup/startup_probe
keystroke=$build/bench/keystroke/bench_keystroke
answerlog=$build/bench/bench_answerlog
statswindow=$build/bench/bench_stats
pages=$build/bench/bench_pages
practice=$build/bench/bench_practice
spoken=$build/bench/bench_spoken
modules=$build/bench/bench_modules

# ---------------------------------------------------------------- a folder and a screen of their own
source scripts/xvfb.sh
work=$(mktemp -d)
cleanup() {
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT
cp data/99.txt data/999.txt "$work/"

if ! start_xvfb "$work"; then
  echo "bench: Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi

# ---------------------------------------------------------------- start-up and memory
# One sample: "<wall ms> <cpu ms> <peak RSS KiB> <exit status> <first frame ms> <window mapped ms>".
export VELMO_STARTUP_END=${STARTUP_END:-frame}
sample() { # platform binary
  if [ "$1" = xcb ]; then
    (cd "$work" && env -u WAYLAND_DISPLAY DISPLAY="$XVFB_DISPLAY" QT_QPA_PLATFORM=xcb "$probe" "$2")
  else
    (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen "$probe" "$2")
  fi
}

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# The contenders, as name=binary. STARTUP_VARIANTS adds more (say, the harness built from a changed copy
# of the sources), so that a before/after comparison runs interleaved on the same machine state.
contenders=("velmo=$velmo" "bare=$bare")
for extra in ${STARTUP_VARIANTS:-}; do contenders+=("$extra"); done
count=${#contenders[@]}

results=$work/results
: > "$results"
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
for platform in xcb offscreen; do
  # Warm-up: the first start after a build pays for the page cache and the font cache.
  for _ in 1 2 3; do
    for c in "${contenders[@]}"; do sample "$platform" "${c#*=}" >/dev/null; done
  done
  for i in $(seq 0 $((runs - 1))); do
    # Every contender once per round, and the one that goes first moves on each round.
    for k in $(seq 0 $((count - 1))); do
      c=${contenders[$(((i + k) % count))]}
      who=${c%%=*}
      read -r wall cpu rss status frame mapped < <(sample "$platform" "${c#*=}")
      if [ "$status" != 0 ]; then
        echo "bench: $who on $platform ended with status $status" >&2
        continue
      fi
      echo "$platform $who $wall $cpu $rss $frame $mapped" >> "$results"
    done
  done
done

figure() { # platform who column(3 wall, 4 cpu, 5 rss, 6 first frame, 7 window mapped)
  awk -v p="$1" -v w="$2" -v c="$3" '$1 == p && $2 == w && $c != "nan" { print $c }' "$results" | median
}

echo "# Velmo start-up: the real program against a bare Qt window, medians of $runs interleaved runs each"
echo "# end point: $VELMO_STARTUP_END (frame: first complete frame; idle: first wait for input after it)"
echo "# load average (1, 5, 15 min) before the runs: $load_before; after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "# machine: $(nproc) cores, $(lscpu | sed -n 's/^Model name:[[:space:]]*//p' | head -n1), $(free -m | awk '/^Mem:/ { print $2 }') MiB"
for platform in xcb offscreen; do
  bw=$(figure "$platform" bare 3); bc=$(figure "$platform" bare 4); br=$(figure "$platform" bare 5)
  bf=$(figure "$platform" bare 6); bm=$(figure "$platform" bare 7)
  for c in "${contenders[@]}"; do
    who=${c%%=*}
    [ "$who" = bare ] && continue
    vw=$(figure "$platform" "$who" 3); vc=$(figure "$platform" "$who" 4); vr=$(figure "$platform" "$who" 5)
    vf=$(figure "$platform" "$who" 6); vm=$(figure "$platform" "$who" 7)
    awk -v p="$platform" -v n="$who" -v vw="$vw" -v vc="$vc" -v vr="$vr" -v vf="$vf" -v vm="$vm" \
        -v bw="$bw" -v bc="$bc" -v br="$br" -v bf="$bf" -v bm="$bm" 'BEGIN {
      printf "startup_wall_%s_%s %.1f ms\n", n, p, vw
      printf "startup_wall_ratio_%s_%s %.3f x\n", n, p, vw / bw
      printf "startup_frame_%s_%s %.1f ms\n", n, p, vf
      printf "startup_frame_ratio_%s_%s %.3f x\n", n, p, vf / bf
      printf "startup_mapped_%s_%s %.1f ms\n", n, p, vm
      printf "startup_mapped_ratio_%s_%s %.3f x\n", n, p, vm / bm
      printf "startup_cpu_%s_%s %.1f ms\n", n, p, vc
      printf "startup_cpu_ratio_%s_%s %.3f x\n", n, p, vc / bc
      printf "peak_rss_%s_%s %.1f MiB\n", n, p, vr / 1024
      printf "peak_rss_extra_%s_%s %.1f MiB\n", n, p, (vr - br) / 1024
    }'
  done
  awk -v p="$platform" -v bw="$bw" -v bc="$bc" -v br="$br" -v bf="$bf" -v bm="$bm" 'BEGIN {
    printf "startup_wall_bare_%s %.1f ms\n", p, bw
    printf "startup_frame_bare_%s %.1f ms\n", p, bf
    printf "startup_mapped_bare_%s %.1f ms\n", p, bm
    printf "startup_cpu_bare_%s %.1f ms\n", p, bc
    printf "peak_rss_bare_%s %.1f MiB\n", p, br / 1024
  }'
done
echo "# targets: startup_mapped_ratio_velmo <= 1.05 x (to the window mapped); startup_frame_ratio_velmo <= 1.15 x"
echo "# (to the first painted frame); peak_rss_extra_velmo <= 8 MiB"

# ---------------------------------------------------------------- what the first frame holds
# The shared libraries mapped at the first frame, and the resident memory then and a second later (the
# answer log opens in that second), on the real X server, the program and the bare window interleaved.
frames=${FRAME_RUNS:-11}
reports=$work/reports
mkdir -p "$reports"
for i in $(seq 1 "$frames"); do
  for who in velmo bare; do
    if [ "$who" = velmo ]; then binary=$velmo; else binary=$bare; fi
    (cd "$work" && env -u WAYLAND_DISPLAY DISPLAY="$XVFB_DISPLAY" QT_QPA_PLATFORM=xcb \
      VELMO_STARTUP_REPORT="$reports/$who.$i" "$binary" >/dev/null 2>&1) ||
      echo "bench: $who ended with status $? in the first-frame report" >&2
  done
done
echo "# at the first frame on xcb (medians of $frames interleaved runs): resident memory then and 1 s later,"
echo "# and the shared libraries mapped; velmo_only lists what the program maps beyond the bare window"
for who in velmo bare; do
  for key in rss-frame rss-later; do
    m=$(cat "$reports/$who".* 2>/dev/null | awk -v k="$key" '$1 == k { print $2 }' | median)
    echo "${key//-/_}_${who} $(awk -v m="$m" 'BEGIN { printf "%.1f", m / 1024 }') MiB"
  done
  echo "libs_at_frame_${who} $(grep -c '^lib ' "$reports/$who.1") libraries"
done
for key in rss-frame rss-later; do
  v=$(cat "$reports"/velmo.* | awk -v k="$key" '$1 == k { print $2 }' | median)
  b=$(cat "$reports"/bare.* | awk -v k="$key" '$1 == k { print $2 }' | median)
  echo "${key//-/_}_extra_velmo $(awk -v v="$v" -v b="$b" 'BEGIN { printf "%.1f", (v - b) / 1024 }') MiB"
done
echo "libs_velmo_only $(comm -23 <(sed -n 's/^lib //p' "$reports/velmo.1") <(sed -n 's/^lib //p' "$reports/bare.1") | tr '\n' ' ')"

# ---------------------------------------------------------------- per keystroke and per record
if [ "${SKIP_KEYSTROKE:-0}" != 1 ]; then
echo "# per keystroke and per record (Google Benchmark: processor time per call, median of $reps repetitions)"
echo "# targets: answer checks and PhoneToImages < 50 us at lines:1000, < 5000 us at lines:100000"
QT_QPA_PLATFORM=offscreen "$keystroke" --benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true \
  --benchmark_format=csv 2>/dev/null |
  awk -F, '
    # With repetitions the medians are reported as "<name>_median"; with one run only the plain rows.
    $1 ~ /^"?BM_/ {
      name = $1; gsub(/"/, "", name); sub(/^BM_/, "", name)
      if (name ~ /_(mean|stddev|cv)$/) next
      line = sprintf("%s %.2f %s", name, $4, $5)
      if (name ~ /_median$/) { sub(/_median /, " ", line); med[++m] = line } else plain[++p] = line
    }
    END {
      for (i = 1; i <= (m ? m : p); i++) { line = m ? med[i] : plain[i]; split(line, f, " "); gsub(/[\/:]/, "_", f[1]); print f[1], f[2], f[3] }
    }'
fi

# ---------------------------------------------------------------- answer log
if [ "${SKIP_ANSWERLOG:-0}" != 1 ]; then
echo "# answer log: one append and one hand-over to the log's thread on the caller's thread (percentiles of"
echo "# 100 000 appends, a hand-over every 20), and opening, statistics and CSV export of a log of 100 000"
echo "# answers (medians of $reps runs), in a temporary folder on the system's temporary disk"
echo "# targets: log_append_p99 well under a keystroke (< 100 us); log_stats_100k < 100 ms"
"$answerlog" "$reps"
fi

# ---------------------------------------------------------------- statistics window
if [ "${SKIP_STATS:-0}" != 1 ]; then
echo "# statistics window on a log of 100 000 answers, headless: from the menu's call to the first complete"
echo "# frame (the first opening of the run, then the median of $reps more), a refresh in place, and the read"
echo "# of the figures alone"
echo "# target: stats_window_open_100k < 100 ms"
(cd "$work" && env -u DISPLAY QT_QPA_PLATFORM=offscreen "$statswindow" "$here/data" "$reps" 2>/dev/null)
fi

# ---------------------------------------------------------------- practice
if [ "${SKIP_PRACTICE:-0}" != 1 ]; then
echo "# practice: the cards of every drill read from a log of 100 000 answers, the first time replaying them all,"
echo "# then from its snapshot and the 1 000 answers after it (median of $reps reads), and the review's choice"
echo "# of the next question among all 2 220 cards (percentiles of 2 000 questions)"
echo "# targets: practice_deck_read_100k < 50 ms; practice_next_review_2220_p50 < 1000 us"
"$practice" "$reps"
fi

# ---------------------------------------------------------------- spoken numbers
if [ "${SKIP_SPOKEN:-0}" != 1 ]; then
echo "# spoken numbers, headless, through the real window and sound output: from «Начать» to the first digit's"
echo "# first sample handed to the sound device (the first time in the run, when the voice is made, then the"
echo "# median of $reps more); the onsets of ten digits at one a second in what a null sink recorded"
echo "# targets: spoken_start_to_first_digit < 200 ms; spoken_onset_worst_offset <= 1 ms"
(cd "$work" && env -u DISPLAY QT_QPA_PLATFORM=offscreen "$spoken" "$here/data" "$reps" 2>/dev/null)
fi

# ---------------------------------------------------------------- the first command
echo "# the first command after start-up builds the pages other than the title page: from the command to its"
echo "# page's first frame, the first command of a run and a second one, each run a fresh process; on xcb,"
echo "# median of $reps processes"
echo "# target: first_command_pages_built < 50 ms"
(cd "$work" && env -u WAYLAND_DISPLAY DISPLAY="$XVFB_DISPLAY" QT_QPA_PLATFORM=xcb "$pages" "$here/data" "$reps" 2>/dev/null)

# ---------------------------------------------------------------- modules
echo "# the first use of each module, each in a fresh process: loaded with what it brings and its first call"
echo "# (a number grouped, the ten digits said, the default sound output opened, a new answer log opened and"
echo "# closed); median of $reps processes"
echo "# target: each < 150 ms"
for module in velmo-phone velmo-voice velmo-sound velmo-printer velmo-charts velmo-log; do
  env -u DISPLAY QT_QPA_PLATFORM=offscreen "$modules" "$module" "$reps" ||
    echo "bench: $module could not be used" >&2
done

# ---------------------------------------------------------------- profile
if [ "$profile" = 1 ]; then
  out=$build/profile
  mkdir -p "$out"
  for who in velmo bare; do
    if [ "$who" = velmo ]; then binary=$velmo; else binary=$bare; fi
    rm -f "$out/callgrind.$who" "$out/callgrind.$who".*
    # The profile is cut where the harness marks its end point: ".1" holds everything up to the first
    # complete frame, the file itself the rest (the teardown).
    (cd "$work" && env -u DISPLAY QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind \
      --dump-before='MarkEndPoint*' --callgrind-out-file="$out/callgrind.$who" "$binary" 2>"$out/valgrind.$who.log")
  done
  instructions() { sed -n 's/^summary: *//p' "$1" | head -n1; }
  echo "# callgrind, headless: instructions up to the first complete frame, and after it (files in $out)"
  for who in velmo bare; do
    printf "startup_instructions_frame_%s %s Ir\n" "$who" "$(instructions "$out/callgrind.$who.1")"
    printf "startup_instructions_after_frame_%s %s Ir\n" "$who" "$(instructions "$out/callgrind.$who")"
  done
  awk -v v="$(instructions "$out/callgrind.velmo.1")" -v b="$(instructions "$out/callgrind.bare.1")" \
    'BEGIN { printf "startup_instructions_frame_ratio %.3f x\n", v / b }'
  echo "# where the program's start-up goes up to the first frame: instructions, inclusive of callees"
  callgrind_annotate --inclusive=yes --threshold=100 "$out/callgrind.velmo.1" 2>/dev/null |
    grep -E 'TFormMain::|TFormAbout::TFormAbout|TFormAlarm::TFormAlarm|TFormLst::TFormLst|TSuggestPanel::TSuggestPanel|TVelmoApplication::TVelmoApplication|CreateForms|DestroyForms|QFontDatabasePrivate::(ensureFontDatabase|loadEngine)|QIcon::addFile|QSvgRenderer::QSvgRenderer\(QString|TStrGrid::SetRowText|LoadImageTableFile|TFiller::Render|_dl_start' |
    awk '{ ir = $1; f = $0; sub(/^ *[0-9,]+ +\( *[0-9.]+%\) +/, "", f); sub(/ \[.*$/, "", f); sub(/^\?\?\?:/, "", f)
           sub(/^.*:_dl_start$/, "_dl_start (loading and linking the libraries)", f); printf "#  %12s  %s\n", ir, f }' |
    awk '!seen[$0]++' | head -n 30
fi
