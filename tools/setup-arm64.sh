#!/usr/bin/env bash
# Installs what a 64-bit ARM build needs (cross compiler, emulator, the arm64 builds of the
# libraries) and configures and builds the game's core for aarch64 in $BUILD_DIR (default:
# build-arm64): every layer, the tools, the local server and their tests; not the SDL backends,
# the desktop host, the benchmarks or the Java bridge. CTest runs the tests under qemu-aarch64.
# It is the set-up of the preset "arm64", with the same progress and failure lines.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
exec "$root/tools/setup.sh" arm64 "$@"
