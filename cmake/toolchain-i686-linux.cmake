# 32-bit Linux (i686), for the reverb engine's tests in 32-bit code: the
# instruction sets of the 32-bit DLLs with their eight vector registers.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER i686-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)
set(CMAKE_FIND_ROOT_PATH /usr/i686-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# SSE2 maths, as in the win32 build.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
# Static programs need no i386 libraries at run time.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# Our build machines run no i386 code themselves; QEMU's user-mode emulator
# does, with AVX2 (it emulates no AVX-512).
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-i386 -cpu max)
