#!/usr/bin/env bash
# Cross-builds the 64-bit Windows plug-in (VST 2.4 DLL), the standalone application (EXE) and the
# test programs in Release with Debian's MinGW-w64, and runs the tests under Wine on a virtual
# display. Installs what is missing; the Windows builds of libpng,
# libjpeg, FFTW and GoogleTest are kept between runs outside the clone
# (VASKIRIN_WINDOWS_CACHE, by default ~/.cache/vaskirin-windows).
#
# The build-time generators and the reference output of the Windows plug-in's test come from the
# native build in build/ (the README's build folder), which is configured here when missing.
# Results: build-windows/source/VaskirinBassAmp_artefacts/Release/VST/VaskirinBassAmp.dll,
# build-windows/source/VaskirinBassAmp_artefacts/Release/Standalone/VaskirinBassAmp.exe and the
# screenshots build-windows/editor-window.png (the plug-in's window in a host window),
# standalone-window.png and standalone-audio-settings.png (the application and its dialog).
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)
jobs=$(nproc)

scripts/install-deps.sh
scripts/windows/install-packages.sh

cache=${VASKIRIN_WINDOWS_CACHE:-${XDG_CACHE_HOME:-${HOME:?}/.cache}/vaskirin-windows}
mkdir -p "$cache"
deps_log=$cache/dependencies.log
echo "Windows libraries (log: $deps_log)"
if ! prefix=$(scripts/windows/build-dependencies.sh "$cache" 2> "$deps_log"); then
    tail -n 60 "$deps_log" >&2
    exit 1
fi
echo "Windows libraries in $prefix"

launcher=()
command -v ccache > /dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

# The native side: generators, and the Linux plug-in's output of the fixed test signal.
if [ ! -f build/CMakeCache.txt ]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}"
fi
cmake --build build -j "$jobs" --target vaskirin_impulse_generator vaskirin_imagegen test_plugin
build/tests/processor/test_plugin --gtest_filter='Plugin.RendersTheFixedSignalAlikeOnEveryPlatform'

juce_config=$(dpkg -L juce-modules-source | grep '/JUCEConfig\.cmake$' | head -n 1)
cmake -S . -B build-windows -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" \
    -DVASKIRIN_DEPS_PREFIX="$prefix" \
    -DVASKIRIN_HOST_TOOLS="$repo/build/VaskirinHostTools.cmake" \
    -DVASKIRIN_REFERENCE_BUILD="$repo/build" \
    -DJUCE_DIR="$(dirname "$juce_config")" \
    -DVASKIRIN_WERROR=ON "${launcher[@]}"
cmake --build build-windows -j "$jobs"

scripts/windows/run-tests.sh build-windows -j "$jobs"
