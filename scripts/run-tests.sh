#!/usr/bin/env bash
# Builds every test with the address and undefined-behaviour sanitizers and runs them with ctest.
# With CI=true, warnings are errors.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
build="$root/build-tests"
werror=OFF
if [ "${CI:-}" = "true" ]; then
  werror=ON
fi
# Line tables only: enough for the sanitizers' stack traces, and a tenth of the disk full debug
# information takes in some eighty statically linked test programs.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHG_SANITIZE=ON -DHG_WERROR="$werror" \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
  -DHG_BUILD_TESTS=ON -DHG_BUILD_BENCH=ON >/dev/null
cmake --build "$build"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
cd "$build"
ctest --output-on-failure -j "$(nproc)"

# The readers of outside input under libFuzzer (clang), a few seconds each from their seed corpus.
fuzz="$root/build-fuzz"
cmake -S "$root" -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
  -DHG_SANITIZE=ON -DHG_BUILD_TESTS=OFF -DHG_BUILD_FUZZ=ON -DHG_FUZZ_SECONDS="${HG_FUZZ_SECONDS:-5}" >/dev/null
cmake --build "$fuzz" --target fuzz_save fuzz_script fuzz_content fuzz_settings fuzz_commandline fuzz_enemies \
  fuzz_tutorial fuzz_leaderboard fuzz_sessionlog fuzz_svg fuzz_audio
cd "$fuzz"
ctest --output-on-failure -R '^fuzz_'
