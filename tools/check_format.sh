#!/usr/bin/env bash
# Checks the layout of changed C++ lines only (never the whole code): the
# lines changed since BASE must be as .clang-format lays them out.
# BASE: the first argument (the landing passes main); by default the commit
# that brought .clang-format, so every line written since then is checked.
# To fix what it shows: git clang-format BASE. Without clang-format the
# check is skipped, unless CHECK_FORMAT_REQUIRED is set (CI sets it).
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v git-clang-format >/dev/null || ! command -v clang-format >/dev/null; then
    if [ -n "${CHECK_FORMAT_REQUIRED:-}" ]; then
        echo "check_format: clang-format is not installed (Debian package clang-format)"
        exit 1
    fi
    echo "check_format: clang-format is not installed; skipped"
    exit 0
fi
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    echo "check_format: not a git work tree, so no changed lines can be told; skipped"
    exit 0
fi
base=${1:-}
if [ -z "$base" ]; then
    # A shallow clone may lack that commit (its oldest commit seems to bring
    # every file): fetch the rest of the history first. Where it cannot be
    # fetched, the lines of the commits after its oldest one are checked.
    shallow=$(git rev-parse --is-shallow-repository)
    if [ "$shallow" = true ]; then
        if [ -z "$(git remote)" ]; then
            echo "check_format: the history is shallow and the clone has no remote to fetch the rest from"
        elif git fetch --quiet --unshallow 2>/dev/null; then
            shallow=false
        else
            echo "check_format: the history is shallow and could not be fetched whole"
        fi
    fi
    base=$(git log --diff-filter=A --format=%H -- .clang-format | tail -n 1)
    if [ -z "$base" ]; then
        echo "check_format: the commit that brought .clang-format is not in this history; name a base"
        exit 1
    fi
    if [ "$shallow" = true ] && grep -qx "$base" "$(git rev-parse --git-path shallow)" 2>/dev/null; then
        # The oldest commit at hand has no parent here: what it changed cannot be told.
        newer=$(git rev-list --count "$base"..HEAD)
        if [ "$newer" -eq 0 ]; then
            echo "check_format: the clone holds only its newest commit, without its parent, so the lines that" \
                 "commit changed cannot be told; only changes not yet committed are checked"
        else
            echo "check_format: checking the lines changed by the $newer newest commit(s) at hand"
        fi
    fi
fi

out=$(git clang-format --diff --extensions cpp,h "$base" -- src tests bench tools 2>&1) || true
if [ -z "$out" ] || [[ "$out" == *"did not modify any files"* ]] || [[ "$out" == *"no modified files"* ]]; then
    echo "check_format: the lines changed since $(git rev-parse --short "$base") follow .clang-format"
    exit 0
fi
echo "$out"
echo "check_format: the changed lines above differ from .clang-format's layout; git clang-format $base fixes them"
exit 1
