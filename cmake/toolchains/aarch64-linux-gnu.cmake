# Cross-compiles for 64-bit ARM Linux with Debian's aarch64-linux-gnu toolchain against the
# arm64 builds of the Debian libraries (multiarch: /usr/lib/aarch64-linux-gnu, shared headers
# in /usr/include). Tests run under qemu-aarch64 through the crossing emulator.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Programs come from the build machine; libraries and packages only from the arm64 side.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")

# The programs load the arm64 C library of the multiarch packages from /lib (no -L prefix):
# mixing in the cross toolchain's own copy under /usr/aarch64-linux-gnu hangs thread creation.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
