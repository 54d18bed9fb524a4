#!/bin/sh
# The program makes the folder of its settings file when the account has none,
# so that the settings it writes are kept.
# Usage: settings_folder.sh program
home=$(mktemp -d) || exit 1
trap 'rm -rf "$home"' EXIT
HOME="$home" XDG_CONFIG_HOME= timeout 60 "$1" --help >/dev/null 2>&1
status=$?
[ "$status" -eq 0 ] || { echo "--help ended with status $status"; exit 1; }
[ -d "$home/.config" ] || { echo "no settings folder made in $home"; exit 1; }
