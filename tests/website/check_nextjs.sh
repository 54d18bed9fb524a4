#!/bin/sh
# Opt-in check of the NodeJS/React project (not part of the test suite):
# builds the NodeJS tree of a fixture project, copies it into a scratch
# folder with a package.json pinning next, react, react-dom and sass, runs
# npm install and "next build", starts it on 127.0.0.1 and clicks through it
# in Debian's chromium as check_html5.sh does. Saves a screenshot. The
# scratch folder (some 400 MB) is removed when the check passes, kept and
# named when it fails.
#   tests/website/check_nextjs.sh [BUILD_DIR]
# Needs python3, node and npm (the npm registry), /usr/bin/chromium.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
. "$here/check_common.sh"
require_tools

make_work nextjs
"$build/bin/make_site" "$work" 1 > "$work/expect.txt"
app="$work/app"
cp -R "$work/site" "$app"
cat > "$app/package.json" <<'JSON'
{
  "name": "tarvelo-website",
  "private": true,
  "scripts": {},
  "dependencies": {
    "next": "16.5.1",
    "react": "19.3.1",
    "react-dom": "19.3.1",
    "sass": "1.109.0"
  }
}
JSON
export NEXT_TELEMETRY_DISABLED=1
(cd "$app" && npm install --no-audit --no-fund --silent && npx next build)
port=$(free_port)
start_server "$work/server.log" sh -c 'cd "$1" && exec npx next start -H 127.0.0.1 -p "$2"' sh "$app" "$port"
wait_for "http://127.0.0.1:$port/" 60
install_driver "$work/driver"
set_screenshot nextjs
node "$work/driver/clickthrough.mjs" "http://127.0.0.1:$port/" nextjs "$work/expect.txt" "$shot"
stop_server_and_check "$port"
echo "nextjs website check passed; screenshot: $shot"
