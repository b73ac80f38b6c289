#!/usr/bin/env bash
# Installs what a 64-bit ARM build needs (cross compiler, emulator, the arm64 builds of the
# libraries), builds the x86-64 program and server the arm64 tests compare with ($X86_BUILD,
# default build/) and configures and builds the whole game for aarch64 in $BUILD_DIR (default:
# build-arm64): every layer, the SDL backends, the phone library with its phone host, the
# desktop host, the local server, the tools and their tests; not the benchmarks, nor the Java
# bridge's tests, which need this machine's JVM. CTest runs the tests under qemu-aarch64.
# It is the set-up of the preset "arm64", with the same progress and failure lines.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
exec "$root/tools/setup.sh" arm64 "$@"
