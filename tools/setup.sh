#!/usr/bin/env bash
# Installs the Debian packages the project needs (only those missing, quietly when all are
# there) and configures and builds the tree in $BUILD_DIR (default: build).
# Extra CMake arguments may be passed in $CMAKE_ARGS, e.g. CMAKE_ARGS=-DLUMERATH_ASAN=ON.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

"$root/tools/install-packages.sh" "$root/tools/debian-packages.txt"

build_dir=${BUILD_DIR:-$root/build}
if [[ ! -f "$build_dir/build.ninja" ]]; then
  # shellcheck disable=SC2086
  cmake -S "$root" -B "$build_dir" -G Ninja ${CMAKE_ARGS:-} >/dev/null
fi
# Progress on one line that counts the steps, or every tenth step when the output is a file or a
# pipe; warnings and errors as they come. A failed build fails the set-up.
progress=--lines
[[ -t 1 ]] && progress=--terminal
if ! cmake --build "$build_dir" --parallel "${LUMERATH_JOBS:-$(nproc)}" 2>&1 | "$root/tools/build_progress.sh" "$progress"; then
  echo "setup: the build failed" >&2
  exit 1
fi
