#!/bin/sh
# Runs one test program (the arguments) with a private temporary folder and
# fails when the program leaves anything behind in it: each test process
# makes a scratch home there and must remove it when it ends.
dir=$(mktemp -d) || exit 2
TMPDIR="$dir" "$@" >/dev/null 2>&1
status=$?
left=$(ls -A "$dir")
rm -rf "$dir"
if [ "$status" -ne 0 ]; then
    echo "the test program failed ($status)"
    exit 1
fi
if [ -n "$left" ]; then
    echo "left behind in the temporary folder: $left"
    exit 1
fi
