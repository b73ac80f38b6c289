#!/usr/bin/env bash
# Installs what a 64-bit ARM build needs (cross compiler, emulator, the arm64 builds of the
# libraries) and configures and builds the game's core for aarch64 in $BUILD_DIR (default:
# build-arm64): every layer, the tools, the local server and their tests; not the SDL backends,
# the desktop host, the benchmarks or the Java bridge. CTest runs the tests under qemu-aarch64.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

"$root/tools/install-packages.sh" "$root/tools/debian-packages.txt"
"$root/tools/install-packages.sh" "$root/tools/debian-packages-arm64.txt"
"$root/tools/install-packages.sh" "$root/tools/debian-libraries-arm64.txt" arm64

build_dir=${BUILD_DIR:-$root/build-arm64}
if [[ ! -f "$build_dir/build.ninja" ]]; then
  cmake -S "$root" -B "$build_dir" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/aarch64-linux-gnu.cmake" \
    -DLUMERATH_SDL=OFF -DLUMERATH_BENCH=OFF -DLUMERATH_JNI=OFF >/dev/null
fi
cmake --build "$build_dir" --parallel "${LUMERATH_JOBS:-$(nproc)}"
