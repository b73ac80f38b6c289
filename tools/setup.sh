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
cmake --build "$build_dir" --parallel "$(nproc)" 2>&1 | grep -vE '^\[[0-9]+/[0-9]+\] ' || true
test "${PIPESTATUS[0]}" -eq 0
