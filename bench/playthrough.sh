#!/bin/sh
# Whole-process timing: the sample game's scripted playthrough through the plain front-end,
# start-up and database loads included. Needs hyperfine (Debian package hyperfine).
set -e
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null && cmake --build --preset release -j "$(nproc)" >/dev/null
hyperfine --warmup 3 \
  "./build/release/talework --ui plain --columns 80 --seed 1 games/sample < tests/app/sample_playthrough.in"
