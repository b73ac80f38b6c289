#!/usr/bin/env bash
# Formats C++ files with the repository's .clang-format.
#   tools/format.sh [FILE...]           formats the files in place (default: every tracked .h/.cpp)
#   tools/format.sh --check [FILE...]   changes nothing; lists each file that differs from the
#                                       format and exits 1 when there is any
# LUMERATH_JOBS caps the parallel clang-format runs (default: every core).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
check=0
if [[ "${1:-}" == --check ]]; then
  check=1
  shift
fi
command -v clang-format >/dev/null || "$root/tools/install-packages.sh" "$root/tools/debian-packages.txt"

files=("$@")
if ((${#files[@]} == 0)); then
  mapfile -t files < <(git -C "$root" ls-files -- '*.h' '*.cpp' | sed "s|^|$root/|")
fi
((${#files[@]})) || exit 0
style="--style=file:$root/.clang-format"
jobs=${LUMERATH_JOBS:-$(nproc)}

if ((!check)); then
  printf '%s\0' "${files[@]}" | xargs -0 -n 20 -P "$jobs" clang-format "$style" -i
  exit 0
fi
# One line per misformatted file; the list is sorted so that runs compare.
differing=$(printf '%s\0' "${files[@]}" |
  xargs -0 -n 1 -P "$jobs" sh -c 'clang-format "$0" "$1" | cmp -s - "$1" || echo "$1"' "$style" | sort)
if [[ -n "$differing" ]]; then
  sed "s|^$root/||" <<< "$differing"
  echo "format: $(wc -l <<< "$differing") of ${#files[@]} files differ from .clang-format (tools/format.sh formats them)" >&2
  exit 1
fi
