#!/bin/sh
# Opt-in check of the HTML5 website (not part of the test suite): builds the
# site of a fixture project, serves it with python3's http.server on
# 127.0.0.1 and clicks through it in Debian's chromium, headless, driven by
# playwright-core (pinned; no browser downloaded). Saves a screenshot. The
# scratch folder is removed when the check passes, kept and named when it
# fails.
#   tests/website/check_html5.sh [BUILD_DIR]
# Needs python3, node and npm (the npm registry), /usr/bin/chromium.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
. "$here/check_common.sh"
require_tools

make_work html5
"$build/bin/make_site" "$work" 0 > "$work/expect.txt"
port=$(free_port)
start_server "$work/server.log" python3 -m http.server --bind 127.0.0.1 --directory "$work/site" "$port"
wait_for "http://127.0.0.1:$port/index.html" 20
install_driver "$work/driver"
set_screenshot html5
node "$work/driver/clickthrough.mjs" "http://127.0.0.1:$port/" html5 "$work/expect.txt" "$shot"
stop_server_and_check "$port"
echo "html5 website check passed; screenshot: $shot"
