#!/usr/bin/env bash
# Shortens a Ninja build's output for the set-up: the "[n/N] ..." step lines become progress,
# every other line (warnings, errors, CMake's messages) passes through as it comes.
#   cmake --build build | tools/build_progress.sh --terminal   one line that counts the steps
#   cmake --build build | tools/build_progress.sh --lines      a line every tenth step and at the end
set -euo pipefail
mode=${1:---lines}
step_line='^\[([0-9]+)/([0-9]+)\] '
counting=0  # a counting line is on screen without its line feed
while IFS= read -r line || [[ -n "$line" ]]; do
  if [[ "$line" =~ $step_line ]]; then
    step=${BASH_REMATCH[1]}
    total=${BASH_REMATCH[2]}
    if [[ "$mode" == --terminal ]]; then
      printf '\rsetup: building, step %d of %d' "$step" "$total"
      counting=1
    elif ((step > 0 && (step % 10 == 0 || step == total))); then
      printf 'setup: building, step %d of %d\n' "$step" "$total"
    fi
    continue
  fi
  if ((counting)); then
    printf '\n'
    counting=0
  fi
  printf '%s\n' "$line"
done
if ((counting)); then printf '\n'; fi
