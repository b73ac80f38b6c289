#!/usr/bin/env bash
# The game on x86-64 and on 64-bit ARM (under qemu-aarch64), side by side:
# - the whole game headless (--autoplay, the same tap seed), each side against a fresh local
#   server of its own processor (the aarch64 one under qemu too) that hands out the same round
#   seeds ($FIRST_ROUND_SEED and the ones after it, --round-seeds): each round's final score must
#   be equal on both, and every screenshot is compared (tools/compare_screenshots.py: identical,
#   or the largest and mean difference per picture); both sides must write the same pictures;
# - rounds of given seeds (--dev-round --random-taps, seeds $ROUND_SEEDS, default "1 2 3"): each
#   round's final score must be equal on both.
#   tools/compare-arm64.sh [SEED]   builds: $X86_BUILD (build), $ARM64_BUILD (build-arm64)
# Exit code 1 when a score differs, a run fails or the pictures written differ. $KEEP_SCREENSHOTS
# names a folder that keeps both runs' pictures. `./test --arm64` runs it as the test
# Arm64AutoplayPlaysAsOnX86.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seed=${1:-7}
first_round_seed=${FIRST_ROUND_SEED:-1000}
x86=${X86_BUILD:-$root/build}
arm=${ARM64_BUILD:-$root/build-arm64}
for program in "$x86/hosts/desktop/lumerath" "$x86/server/lumerath_server" \
               "$arm/hosts/desktop/lumerath" "$arm/server/lumerath_server"; do
  if [[ ! -x "$program" ]]; then
    echo "compare-arm64: $program is missing (tools/setup.sh default lumerath lumerath_server" \
         "builds the x86-64 side, tools/setup.sh arm64 the other)" >&2
    exit 1
  fi
done
command -v qemu-aarch64 > /dev/null ||
  { echo "compare-arm64: qemu-aarch64 is missing (tools/setup-arm64.sh installs it)" >&2; exit 1; }
work=$(mktemp -d)
server_pid=""
cleanup() {
  if [[ -n "$server_pid" ]]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# play NAME EMULATOR BUILD: one autoplay run of BUILD's game against BUILD's server, both run by
# EMULATOR ("" for none); its output in $work/NAME/out.txt, its pictures in $work/NAME/shots.
play() {
  local name=$1 emulator=$2 build=$3
  local run=()
  [[ -n "$emulator" ]] && run=("$emulator")
  mkdir -p "$work/$name"
  "${run[@]}" "$build/server/lumerath_server" --host 127.0.0.1 --port 0 --http-port 0 \
    --db "$work/$name/server.db" --accept-fast-rounds --round-seeds "$first_round_seed" \
    > "$work/$name/server.log" 2>&1 &
  server_pid=$!
  local ports=""
  # A safety net far above the start-up time, even under the emulator.
  for _ in $(seq 1200); do
    ports=$(sed -n 's/^lumerath_server: game port \([0-9]*\), http port \([0-9]*\).*/\1 \2/p' \
      "$work/$name/server.log")
    [[ -n "$ports" ]] && break
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.1
  done
  [[ -n "$ports" ]] ||
    { echo "compare-arm64: the $name server did not start:" >&2; tail -5 "$work/$name/server.log" >&2; exit 1; }
  read -r game_port http_port <<< "$ports"
  local started=$SECONDS
  (cd "$work/$name" && "${run[@]}" "$build/hosts/desktop/lumerath" --headless \
    --resources "$root/assets" --writable "$work/$name/writable" --screenshots "$work/$name/shots" \
    --seed "$seed" --server "127.0.0.1:$game_port" --http "127.0.0.1:$http_port" --autoplay \
    --nickname Tester > "$work/$name/out.txt" 2>&1) ||
    { echo "compare-arm64: the $name run failed:" >&2; tail -5 "$work/$name/out.txt" >&2; exit 1; }
  echo "autoplay, $name: $((SECONDS - started)) s"
  kill "$server_pid"
  wait "$server_pid" 2>/dev/null || true
  server_pid=""
}

scores() { grep -o 'final score: [0-9]*' "$work/$1/out.txt" | sed 's/final score: //' | tr '\n' ' '; }

play x86-64 "" "$x86"
play aarch64 qemu-aarch64 "$arm"

status=0
x86_scores=$(scores x86-64)
arm_scores=$(scores aarch64)
echo "autoplay rounds of seeds from $first_round_seed, final scores: x86-64 $x86_scores; aarch64 $arm_scores"
if [[ -z "$x86_scores" || "$x86_scores" != "$arm_scores" ]]; then
  echo "compare-arm64: the autoplay's final scores differ" >&2
  status=1
fi
/usr/bin/python3 "$root/tools/compare_screenshots.py" "$work/x86-64/shots" "$work/aarch64/shots"
x86_pictures=$(cd "$work/x86-64/shots" && ls)
arm_pictures=$(cd "$work/aarch64/shots" && ls)
if [[ "$x86_pictures" != "$arm_pictures" ]]; then
  echo "compare-arm64: the two runs wrote different pictures:" >&2
  diff <(echo "$x86_pictures") <(echo "$arm_pictures") >&2 || true
  status=1
fi
if [[ -n "${KEEP_SCREENSHOTS:-}" ]]; then
  mkdir -p "$KEEP_SCREENSHOTS"
  cp -r "$work/x86-64/shots" "$KEEP_SCREENSHOTS/x86-64"
  cp -r "$work/aarch64/shots" "$KEEP_SCREENSHOTS/aarch64"
fi

# round SEED PROGRAM...: the final score of a round of that seed.
round() {
  local seed=$1
  shift
  "$@" --headless --resources "$root/assets" --writable "$work/rounds" --dev-round \
    --random-taps 400 --seed "$seed" 2>&1 | sed -n 's/^round final score: //p'
}
for seed in ${ROUND_SEEDS:-1 2 3}; do
  x86_score=$(round "$seed" "$x86/hosts/desktop/lumerath")
  arm_score=$(round "$seed" qemu-aarch64 "$arm/hosts/desktop/lumerath")
  echo "round of seed $seed: x86-64 $x86_score, aarch64 $arm_score"
  if [[ -z "$x86_score" || "$x86_score" != "$arm_score" ]]; then status=1; fi
done
if ((status)); then
  echo "compare-arm64: the two processors do not play the same game" >&2
  exit 1
fi
echo "compare-arm64: every round's final score is the same on both"
