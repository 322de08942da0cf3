# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (posix threads). Libraries come from
# the MinGW sysroot and from VASKIRIN_DEPS_PREFIX (libpng, libjpeg, FFTW and GoogleTest built for
# Windows by scripts/windows/build-dependencies.sh); programs run on the build machine; packages
# are searched in both, since JUCE's CMake config lives on the build machine. Programs link
# statically, so no MinGW runtime DLL has to travel with them. Test programs run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER   ${mingw_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triplet}-g++-posix)
set(CMAKE_RC_COMPILER  ${mingw_triplet}-windres)

# try_compile projects read this file again and see only the variables listed here.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VASKIRIN_DEPS_PREFIX)
set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triplet} ${VASKIRIN_DEPS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# pkg-config (FFTW) looks only into the prefix, never at the build machine's own libraries.
set(ENV{PKG_CONFIG_LIBDIR} ${VASKIRIN_DEPS_PREFIX}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

foreach(kind EXE SHARED MODULE)
    set(CMAKE_${kind}_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
endforeach()

# The `wine` wrapper wants the 32-bit Wine as well; the 64-bit loader alone is enough here.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
