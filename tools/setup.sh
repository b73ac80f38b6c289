#!/usr/bin/env bash
# Installs the Debian packages a build needs (only those missing, quietly when all are there),
# configures its folder through its preset in CMakePresets.json and builds it.
#   tools/setup.sh [PRESET [TARGET...]]   PRESET: default, asan, tsan, fuzz, arm64 or phone
# The folder is the preset's (build, build-asan, ...) unless $BUILD_DIR names another. Arguments
# in $CMAKE_ARGS (e.g. CMAKE_ARGS=-DLUMERATH_BENCH=OFF) are applied to an existing folder too.
# $LUMERATH_JOBS caps the parallel jobs (default: every core).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
preset=${1:-default}
targets=("${@:2}")
# shellcheck source=tools/build_folder.sh
source "$root/tools/build_folder.sh"
build_dir=$(lumerath_build_folder "$root" "$preset")

"$root/tools/install-packages.sh" "$root/tools/debian-packages.txt"
if [[ "$preset" == arm64 ]]; then
  "$root/tools/install-packages.sh" "$root/tools/debian-packages-arm64.txt"
  "$root/tools/install-packages.sh" "$root/tools/debian-libraries-arm64.txt" arm64
  # The arm64 tests play the game against its x86-64 build (tools/compare-arm64.sh): its
  # program and server come first, in $X86_BUILD (default build/).
  if [[ -z "${targets[*]}" ]]; then
    BUILD_DIR=${X86_BUILD:-$root/build} "$root/tools/setup.sh" default lumerath lumerath_server
  fi
fi

# CMake keeps a folder's cache: arguments that differ from the ones it last ran with are given to
# it again, so that a changed option reaches the build instead of being ignored.
read -r -a cmake_args <<< "${CMAKE_ARGS:-}"
applied="$build_dir/lumerath-cmake-args.txt"
if [[ ! -f "$build_dir/build.ninja" ]]; then
  (cd "$root" && cmake --preset "$preset" -B "$build_dir" "${cmake_args[@]}" >/dev/null)
elif [[ "${CMAKE_ARGS:-}" != "$(cat "$applied" 2>/dev/null)" ]]; then
  cmake -S "$root" -B "$build_dir" "${cmake_args[@]}" >/dev/null
fi
printf '%s' "${CMAKE_ARGS:-}" > "$applied"

# Progress on one line that counts the steps, or every tenth step when the output is a file or a
# pipe; warnings and errors as they come. A failed build fails the set-up.
progress=--lines
[[ -t 1 ]] && progress=--terminal
target_args=()
((${#targets[@]})) && target_args=(--target "${targets[@]}")
if ! cmake --build "$build_dir" --parallel "${LUMERATH_JOBS:-$(nproc)}" "${target_args[@]}" 2>&1 |
    "$root/tools/build_progress.sh" "$progress"; then
  echo "setup: the build failed" >&2
  exit 1
fi
