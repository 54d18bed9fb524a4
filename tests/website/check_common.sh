# Shared by the opt-in website checks: a scratch folder, a free port, a
# server started and awaited, the pinned driver installed. Sourced with
# $here set to tests/website.

PLAYWRIGHT_CORE_VERSION=1.66.0

free_port() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()'
}

# start_server LOG COMMAND...: runs the server in a session of its own, its
# process group that of the PID in $server, so that what it starts in turn
# (npx starts node, which starts next-server) ends with it.
. "$here/../support/process_group.sh"
server=
start_server() {
    start_group "$@"
    server=$group
}

stop_server() {
    [ -n "$server" ] || return 0
    stop_group "$server"
    server=
}

# The check's scratch folder, made by make_work NAME in $work: removed when
# the check passes, kept and named when it fails. The exit trap ends the
# server's whole group first, whether the check passes, fails or is
# interrupted.
work=
make_work() {
    work=$(mktemp -d "/tmp/tarvelo-$1-XXXXXX")
}
end_check() {
    status=$?
    stop_server
    if [ -n "$own_shot" ] && [ ! -s "$own_shot" ]; then
        rm -f "$own_shot"
    fi
    if [ -n "$work" ] && [ "$status" -eq 0 ]; then
        rm -rf "$work"
    elif [ -n "$work" ]; then
        echo "check failed ($status): its scratch folder is kept: $work" >&2
    fi
    exit "$status"
}
trap end_check EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# set_screenshot NAME: $shot, where the check's screenshot goes: into
# $TARVELO_SCREENSHOT_DIR, else a file of its own in /tmp, kept when the
# scratch folder goes (and removed when the check ends without taking it).
shot=
own_shot=
set_screenshot() {
    if [ -n "${TARVELO_SCREENSHOT_DIR:-}" ]; then
        shot=$TARVELO_SCREENSHOT_DIR/website_$1.png
    else
        shot=$(mktemp --suffix=.png "/tmp/tarvelo-website_$1-XXXXXX")
        own_shot=$shot
    fi
}

# stop_server_and_check PORT: ends the server's group and fails the check
# when anything still listens on the port. The port is bound as a server
# binds it (SO_REUSEADDR): the closed connections' TIME_WAIT is no listener.
stop_server_and_check() {
    stop_server
    python3 -c 'import socket, sys
s = socket.socket()
s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
s.bind(("127.0.0.1", int(sys.argv[1])))
s.listen()
s.close()' "$1" ||
        { echo "check failed: port $1 still in use after the server was stopped" >&2; exit 1; }
    echo "ok: the server stopped; port $1 is free"
}

# wait_for URL SECONDS: until the address answers.
wait_for() {
    python3 - "$1" "$2" <<'PY'
import sys, time, urllib.request
url, end = sys.argv[1], time.time() + float(sys.argv[2])
while time.time() < end:
    try:
        urllib.request.urlopen(url, timeout=2)
        sys.exit(0)
    except Exception:
        time.sleep(0.3)
sys.exit(1)
PY
}

# install_driver DIR: playwright-core, exactly pinned; it downloads no browser.
install_driver() {
    mkdir -p "$1"
    cp "$here/clickthrough.mjs" "$1/"
    (cd "$1" && printf '{"name":"tarvelo-clickthrough","private":true,"type":"module"}\n' > package.json &&
        PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --no-audit --no-fund --silent \
            "playwright-core@$PLAYWRIGHT_CORE_VERSION")
}

require_tools() {
    for tool in python3 node npm; do
        command -v "$tool" >/dev/null || { echo "needs $tool" >&2; exit 2; }
    done
    [ -x /usr/bin/chromium ] || { echo "needs Debian's chromium (apt-get install chromium)" >&2; exit 2; }
    [ -x "$build/bin/make_site" ] || { echo "build make_site first (cmake --build $build --target make_site)" >&2; exit 2; }
}
