#!/usr/bin/env bash
# Builds the game and starts it; arguments go to the game (try --help).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHG_BUILD_TESTS=OFF >/dev/null
cmake --build "$root/build" --target hallowgrit
exec "$root/build/app/hallowgrit" "$@"
