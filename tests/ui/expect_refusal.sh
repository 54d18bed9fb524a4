#!/bin/sh
# Runs a program that must refuse to start: it has to end by itself (no
# window left waiting), with a non-zero status and the expected text on its
# standard error. Usage: expect_refusal.sh "expected text" program [args...]
expected="$1"
shift
errors=$(timeout 60 "$@" 2>&1 >/dev/null)
status=$?
printf '%s\n' "$errors"
if [ "$status" -eq 0 ] || [ "$status" -eq 124 ]; then
  echo "expected a refusal, got exit status $status"
  exit 1
fi
case "$errors" in
  *"$expected"*) exit 0 ;;
esac
echo "standard error lacks: $expected"
exit 1
