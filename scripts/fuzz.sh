#!/usr/bin/env bash
# Fuzzes the readers: builds the libFuzzer targets of tests/fuzz with clang under
# AddressSanitizer and UndefinedBehaviorSanitizer in build-fuzz, then runs each for a bounded
# time over a working copy of its committed corpus (new inputs go to build-fuzz/corpus/NAME,
# findings to build-fuzz/findings/NAME). Not part of the test command; the committed corpora
# are replayed by the ordinary tests.
#
#     scripts/fuzz.sh [seconds per target, default 600] [target ...]    targets: wav state preset
#
# Targets run one after another, each on one core. A target that finds a fault stops the script
# with a non-zero status; the reproducer is in build-fuzz/findings/NAME.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

seconds=${1:-600}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(wav state preset)

# clang with libFuzzer's runtime.
fuzz_packages=(clang libclang-rt-dev)
missing=()
for p in "${fuzz_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo_cmd=()
    [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DVASKIRIN_SANITIZE="address,undefined" -DVASKIRIN_FUZZ=ON
cmake --build build-fuzz -j "$(nproc)" --target $(printf 'fuzz_%s ' "${targets[@]}")

export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
for name in "${targets[@]}"; do
    corpus=build-fuzz/corpus/$name
    findings=build-fuzz/findings/$name
    mkdir -p "$corpus" "$findings"
    cp -n tests/fuzz/corpus/"$name"/* "$corpus"/
    echo "== fuzzing $name for $seconds s"
    # -timeout: an input that takes this long counts as a hang; -rss_limit_mb bounds memory.
    # State blocks are kept to a few programs' size: a whole state (80 kB) is slow to mutate,
    # and its first part reaches the same code.
    max_len=()
    [ "$name" = state ] && max_len=(-max_len=20000)
    build-fuzz/tests/fuzz/fuzz_"$name" "$corpus" -max_total_time="$seconds" -timeout=10 "${max_len[@]}" \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/" 2>&1 | tee build-fuzz/fuzz-"$name".log
done
