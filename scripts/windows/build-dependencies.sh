#!/usr/bin/env bash
# Builds the libraries that Debian ships for Linux only, as static Windows libraries, into a
# prefix outside the clone: libpng and libjpeg (JUCE's image decoders), FFTW (double precision,
# the cabinet's transforms) and GoogleTest (the test programs). The prefix's name is a key of the
# source package versions, the cross compiler, this script and the toolchain file, so it is
# built once and reused until one of them changes. Prints the prefix's path on stdout.
#
#   build-dependencies.sh CACHE_DIR
set -euo pipefail

repo=$(cd "$(dirname "$0")/../.." && pwd)
toolchain=$repo/cmake/mingw-w64-x86_64.cmake
cache=$1
jobs=$(nproc)
sources=(libpng1.6/bookworm libjpeg-turbo/bookworm fftw3/bookworm)

source_versions=$(apt-get source --print-uris "${sources[@]}" | awk '$2 ~ /\.dsc$/ { print $2 }' | sort)
[ "$(wc -l <<< "$source_versions")" -eq ${#sources[@]} ] || { echo "apt knows no source of: ${sources[*]}" >&2; exit 1; }
key=$( { echo "$source_versions"
         dpkg-query -W g++-mingw-w64-x86-64-posix libz-mingw-w64-dev googletest
         cat "$0" "$toolchain"; } | sha256sum | cut -c1-16)
prefix=$cache/deps-$key
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

# Installed straight into the prefix (FFTW's pkg-config file records its path) and marked
# complete only at the end, so an interrupted build is started again, never used.
rm -rf "$prefix"
mkdir -p "$prefix"
work=$(mktemp -d "$cache/build-XXXXXX")
trap 'rm -rf "$work"' EXIT
mingw_root=/usr/x86_64-w64-mingw32
cross=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$toolchain"
       -DVASKIRIN_DEPS_PREFIX="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix")

{
    cd "$work"
    apt-get source -qq "${sources[@]}"

    cmake -S libpng1.6-*/ -B png-build "${cross[@]}" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
        -DZLIB_LIBRARY="$mingw_root/lib/libz.a" -DZLIB_INCLUDE_DIR="$mingw_root/include"
    cmake --build png-build -j "$jobs" --target install

    cmake -S libjpeg-turbo-*/ -B jpeg-build "${cross[@]}" -DENABLE_SHARED=OFF -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF
    cmake --build jpeg-build -j "$jobs" --target install
    # JUCE defines JPEG_INTERNALS, so jpeglib.h also includes jpegint.h, which the install omits.
    cp libjpeg-turbo-*/jpegint.h "$prefix/include/"
    # JUCE includes jpeglib.h inside a namespace after windows.h, whose rpcndr.h already typedefs
    # 'boolean' globally; jconfig.h then skips its own, leaving the namespace without one. The
    # same type, declared unconditionally.
    sed -i 's|^#ifndef __RPCNDR_H__ .*|#if 1|' "$prefix/include/jconfig.h"
    if grep -q RPCNDR "$prefix/include/jconfig.h"; then echo "jconfig.h: no boolean line to make unconditional" >&2; exit 1; fi

    mkdir fftw-build
    (cd fftw-build && CC=x86_64-w64-mingw32-gcc-posix CFLAGS="-O3 -fomit-frame-pointer -fstrict-aliasing" \
        ../fftw3-*/configure --host=x86_64-w64-mingw32 --prefix="$prefix" --disable-shared --enable-static \
            --disable-fortran --disable-doc --enable-sse2 --enable-avx --enable-avx2 --with-our-malloc -q \
        && make -s -j "$jobs" && make -s install)

    cmake -S /usr/src/googletest -B gtest-build "${cross[@]}" -DBUILD_GMOCK=ON
    cmake --build gtest-build -j "$jobs" --target install
} >&2

touch "$prefix/.complete"
echo "$prefix"
