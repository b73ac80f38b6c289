#!/usr/bin/env bash
# Installs the Debian packages the project needs (only those missing, quietly when all are
# there) and configures and builds the tree in $BUILD_DIR (default: build).
# Extra CMake arguments may be passed in $CMAKE_ARGS, e.g. CMAKE_ARGS=-DLUMERATH_ASAN=ON.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

missing=()
while read -r pkg; do
  [[ -z "$pkg" || "$pkg" == \#* ]] && continue
  # One status line per architecture the package is known for (amd64 and arm64, say).
  dpkg-query -W -f='${Status}\n' "$pkg" 2>/dev/null | grep -x "install ok installed" >/dev/null || missing+=("$pkg")
done < "$root/tools/debian-packages.txt"

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo=""
  [[ $(id -u) -eq 0 ]] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

build_dir=${BUILD_DIR:-$root/build}
if [[ ! -f "$build_dir/build.ninja" ]]; then
  # shellcheck disable=SC2086
  cmake -S "$root" -B "$build_dir" -G Ninja ${CMAKE_ARGS:-} >/dev/null
fi
# Progress on one line that counts the steps, or every tenth step when the output is a file or a
# pipe; warnings and errors as they come. A failed build fails the set-up.
progress=--lines
[[ -t 1 ]] && progress=--terminal
if ! cmake --build "$build_dir" --parallel "$(nproc)" 2>&1 | "$root/tools/build_progress.sh" "$progress"; then
  echo "setup: the build failed" >&2
  exit 1
fi
