#!/usr/bin/env bash
# The game on x86-64 and on 64-bit ARM (under qemu-aarch64), side by side:
# - the whole game headless (--autoplay, the same seed), each against a fresh local server; every
#   screenshot is compared (tools/compare_screenshots.py reports the differences). The server
#   hands out each round's seed at random, so these rounds are not the same on both sides;
# - rounds of given seeds (--dev-round --random-taps, seeds $ROUND_SEEDS, default "1 2 3"): each
#   round's final score must be equal on both.
#   tools/compare-arm64.sh [SEED]   builds: $X86_BUILD (build), $ARM64_BUILD (build-arm64)
# $KEEP_SCREENSHOTS names a folder that keeps both runs' pictures.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seed=${1:-7}
x86=${X86_BUILD:-$root/build}
arm=${ARM64_BUILD:-$root/build-arm64}
work=$(mktemp -d)
server_pid=""
cleanup() {
  [[ -n "$server_pid" ]] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# play NAME PROGRAM...: one autoplay run; its output in $work/NAME/out.txt.
play() {
  local name=$1
  shift
  mkdir -p "$work/$name"
  "$x86/server/lumerath_server" --host 127.0.0.1 --port 0 --http-port 0 \
    --db "$work/$name/server.db" --accept-fast-rounds > "$work/$name/server.log" 2>&1 &
  server_pid=$!
  local ports=""
  for _ in $(seq 300); do
    ports=$(sed -n 's/^lumerath_server: game port \([0-9]*\), http port \([0-9]*\).*/\1 \2/p' \
      "$work/$name/server.log")
    [[ -n "$ports" ]] && break
    sleep 0.1
  done
  [[ -n "$ports" ]] || { echo "compare-arm64: the server did not start" >&2; exit 1; }
  read -r game_port http_port <<< "$ports"
  (cd "$work/$name" && "$@" --headless --resources "$root/assets" --writable "$work/$name/writable" \
    --screenshots "$work/$name/shots" --seed "$seed" --server "127.0.0.1:$game_port" \
    --http "127.0.0.1:$http_port" --autoplay --nickname Tester > "$work/$name/out.txt" 2>&1) ||
    { echo "compare-arm64: the $name run failed:" >&2; tail -5 "$work/$name/out.txt" >&2; exit 1; }
  kill "$server_pid"
  wait "$server_pid" 2>/dev/null || true
  server_pid=""
}

play x86-64 "$x86/hosts/desktop/lumerath"
play aarch64 qemu-aarch64 "$arm/hosts/desktop/lumerath"

echo "autoplay, x86-64:  $(grep -o 'final score: [0-9]*' "$work/x86-64/out.txt" | tr '\n' ' ')"
echo "autoplay, aarch64: $(grep -o 'final score: [0-9]*' "$work/aarch64/out.txt" | tr '\n' ' ')"
/usr/bin/python3 "$root/tools/compare_screenshots.py" "$work/x86-64/shots" "$work/aarch64/shots"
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
status=0
for seed in ${ROUND_SEEDS:-1 2 3}; do
  x86_score=$(round "$seed" "$x86/hosts/desktop/lumerath")
  arm_score=$(round "$seed" qemu-aarch64 "$arm/hosts/desktop/lumerath")
  echo "round of seed $seed: x86-64 $x86_score, aarch64 $arm_score"
  if [[ -z "$x86_score" || "$x86_score" != "$arm_score" ]]; then status=1; fi
done
if ((status)); then
  echo "compare-arm64: a round's final score differs" >&2
  exit 1
fi
echo "compare-arm64: every round's final score is the same on both"
