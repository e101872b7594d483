# Cross build for 64-bit ARM Linux (a phone's CPU) with Debian's cross
# toolchain (g++-aarch64-linux-gnu) against an arm64 sysroot that
# `scripts/install-deps arm64 SYSROOT` makes; `make test-arm64` uses it:
#
#   cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
#         -DTOLVO_ARM64_SYSROOT=$PWD/build-arm64/sysroot -DTOLVO_HOST_BAKER=...
#
# Programs built here run under qemu-user: CTest starts them through the
# emulator below, and the kernel's binfmt rule (registered by the same script)
# starts the ones a test launches itself. QEMU_LD_PREFIX must name the sysroot
# for those.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# CMake reads this file again for every check it compiles; pass the sysroot on.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TOLVO_ARM64_SYSROOT)
if(NOT TOLVO_ARM64_SYSROOT)
  set(TOLVO_ARM64_SYSROOT "$ENV{TOLVO_ARM64_SYSROOT}")
endif()
if(NOT TOLVO_ARM64_SYSROOT OR NOT EXISTS "${TOLVO_ARM64_SYSROOT}/usr/include")
  message(FATAL_ERROR "No arm64 sysroot at '${TOLVO_ARM64_SYSROOT}': "
    "run scripts/install-deps arm64 <folder> and pass -DTOLVO_ARM64_SYSROOT=<folder>")
endif()
set(CMAKE_SYSROOT "${TOLVO_ARM64_SYSROOT}")

# Libraries, headers and CMake packages come from the sysroot, programs from
# the host (the JDK's headers are looked up on the host by name).
set(CMAKE_FIND_ROOT_PATH "${TOLVO_ARM64_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${TOLVO_ARM64_SYSROOT}")
set(ENV{PKG_CONFIG_LIBDIR}
  "${TOLVO_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${TOLVO_ARM64_SYSROOT}/usr/share/pkgconfig")

find_program(TOLVO_QEMU_AARCH64 NAMES qemu-aarch64-static qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${TOLVO_QEMU_AARCH64};-L;${TOLVO_ARM64_SYSROOT}")
