# Shared by the opt-in website checks: a scratch folder, a free port, a
# server started and awaited, the pinned driver installed.

PLAYWRIGHT_CORE_VERSION=1.66.0

free_port() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()'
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
