#!/usr/bin/env bash
# Installs what is missing, builds Release into build/ and starts the game.
# Arguments go to tavrin (see README.md), e.g. ./run.sh --size 720x1280
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTAVRIN_TESTS=OFF -DTAVRIN_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)" --target tavrin
exec ./build/tavrin "$@"
