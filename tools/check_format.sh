#!/usr/bin/env bash
# Checks the layout of the changed C++ lines only (never the whole code):
# the lines changed since BASE must be as .clang-format lays them out.
# BASE: the first argument; by default where this branch left main, or the
# commit before HEAD when HEAD is main itself. To fix what it shows:
# git clang-format BASE. Without clang-format the check is skipped.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v git-clang-format >/dev/null || ! command -v clang-format >/dev/null; then
    echo "check_format: clang-format is not installed; skipped"
    exit 0
fi
base=${1:-}
if [ -z "$base" ]; then
    head=$(git rev-parse HEAD)
    base=$(git merge-base HEAD main 2>/dev/null || git merge-base HEAD origin/main 2>/dev/null || echo "$head")
    if [ "$base" = "$head" ]; then
        base=$(git rev-parse -q --verify HEAD~1 || true)
    fi
fi
if [ -z "$base" ]; then
    echo "check_format: no earlier commit to compare with; skipped"
    exit 0
fi

out=$(git clang-format --diff --extensions cpp,h "$base" -- src tests bench tools 2>&1) || true
if [ -z "$out" ] || [[ "$out" == *"did not modify any files"* ]] || [[ "$out" == *"no modified files"* ]]; then
    echo "check_format: the lines changed since $(git rev-parse --short "$base") follow .clang-format"
    exit 0
fi
echo "$out"
echo "check_format: the changed lines above differ from .clang-format's layout; git clang-format $base fixes them"
exit 1
