#!/usr/bin/env bash
# Proves that a change left the sound alone: builds the plug-in of a reference commit into the
# build folder, renders the same fixed signal through it and through this build's plug-in (every
# factory program at 44.1 and 96 kHz, double rate off and on, and the automation scenarios of
# PluginRenderer.cpp) and compares the renders bit for bit. Same machine, same compiler.
#
#   tests/render/compare-renders.sh [REFERENCE_COMMIT] [BUILD_DIR]
#
# REFERENCE_COMMIT defaults to b10f62b (main before the processor was restructured); BUILD_DIR to
# build. This build must be built first (cmake --build BUILD_DIR). Nothing is kept in the
# repository: the reference source, its build and both sets of renders live in
# BUILD_DIR/render-reference/.
set -euo pipefail
cd "$(dirname "$0")/../.."

reference=${1:-b10f62b}
build=$(realpath "${2:-build}")
jobs=${JOBS:-$(nproc)}
renderer="$build/tests/render/vaskirin_render"
plugin="$build/source/VaskirinBassAmp_artefacts/Release/VST/libVaskirinBassAmp.so"
for f in "$renderer" "$plugin"; do
    [[ -x "$f" || -f "$f" ]] || { echo "missing $f: build $build first" >&2; exit 1; }
done

commit=$(git rev-parse --verify "$reference^{commit}")
work="$build/render-reference/${commit:0:12}"
mkdir -p "$work"

if [[ ! -f "$work/plugin.so" ]]; then
    rm -rf "$work/src" "$work/build"
    mkdir -p "$work/src"
    git archive "$commit" | tar -x -C "$work/src"
    launcher=()
    command -v ccache > /dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    cmake -S "$work/src" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DVASKIRIN_BUILD_TESTS=OFF "${launcher[@]}" > "$work/configure.log"
    cmake --build "$work/build" -j "$jobs" --target VaskirinBassAmp_VST > "$work/build.log"
    cp "$work/build/source/VaskirinBassAmp_artefacts/Release/VST/libVaskirinBassAmp.so" "$work/plugin.so"
fi

# The framework opens an X display when it starts (":0.0" when DISPLAY is unset); an X server
# that another process starts or stops meanwhile must not end a render, so none is used.
export DISPLAY=:no-display

rm -rf "$work/renders-reference" "$work/renders-current"
mkdir -p "$work/renders-reference" "$work/renders-current"
"$renderer" "$work/plugin.so" "$work/renders-reference" > "$work/reference.txt"
"$renderer" "$plugin" "$work/renders-current" > "$work/current.txt"

same=0
different=0
while read -r name _; do
    if cmp -s "$work/renders-reference/$name.f32" "$work/renders-current/$name.f32"; then
        same=$((same + 1))
    else
        different=$((different + 1))
        echo "differs: $name ($(cmp "$work/renders-reference/$name.f32" "$work/renders-current/$name.f32" | head -1))"
    fi
done < "$work/reference.txt"
[[ $(wc -l < "$work/current.txt") -eq $(wc -l < "$work/reference.txt") ]] || { echo "render lists differ" >&2; different=$((different + 1)); }

echo "renders against ${commit:0:12}: $same identical, $different different"
[[ $different -eq 0 ]]
