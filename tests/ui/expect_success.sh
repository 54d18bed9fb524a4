#!/bin/sh
# Runs a program that must end by itself with success and print the
# expected text (on standard output or standard error).
# Usage: expect_success.sh "expected text" program [args...]
expected="$1"
shift
output=$(timeout 60 "$@" 2>&1)
status=$?
printf '%s\n' "$output"
if [ "$status" -ne 0 ]; then
  echo "expected success, got exit status $status"
  exit 1
fi
case "$output" in
  *"$expected"*) exit 0 ;;
esac
echo "the output lacks: $expected"
exit 1
