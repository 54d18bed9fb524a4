#!/bin/sh
# Checks that real readers accept the result files: every XML file parses
# (xmllint), every HTML file renders in headless Chromium, every RTF file
# converts with LibreOffice, and the rendered text holds the words it should,
# Greek and Cyrillic included.
#
#   tests/output/check_renders.sh [folder of result files]
#
# The folder defaults to tests/output/fixtures/expected, the files the test
# suite compares every writer's output with. Rendered PDFs, their text and a
# PNG of every HTML page land in $RENDER_OUT (default: a new temporary
# folder). Needs (Debian): chromium libreoffice-writer-nogui poppler-utils
# libxml2-utils; the suite itself needs none of them. Large RTF files of each
# kind (make_large_results, LARGE_ROWS rows, default 30,000) must each convert
# within RTF_TIME_LIMIT seconds of processor time (default 120), which a
# loaded machine does not stretch as it stretches the clock.
#
# Each run's LibreOffice is its own: its own profile, in a session of its own,
# ended by its process group; runs side by side leave each other alone.

set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/process_group.sh"
files=${1:-$here/fixtures/expected}
files=$(cd "$files" && pwd)
out=${RENDER_OUT:-$(mktemp -d /tmp/tarvelo-renders-XXXXXX)}
mkdir -p "$out"

missing=""
for tool in xmllint chromium soffice pdftotext; do
    command -v "$tool" >/dev/null 2>&1 || missing="$missing $tool"
done
if [ -n "$missing" ]; then
    echo "missing:$missing (apt-get install chromium libreoffice-writer-nogui poppler-utils libxml2-utils)" >&2
    exit 2
fi

failures=0
fail() {
    echo "FAIL $1" >&2
    failures=$((failures + 1))
}

# The words a rendered file must show, by the name of the file.
words_for() {
    case "$1" in
    cooccurrence.*) echo "λόγος θεόν" ;;
    collocations.*) echo "λόγος Слово Бога AT&T" ;;
    line_* | kwic_*) echo "λόγος слово" ;;
    wordlist.*) echo "λόγος слово было AT&T" ;;
    statistics.project.*) echo "Анализ Yule" ;;
    statistics.profile.*) echo "Cumulative 100.00000" ;;
    statistics.letters.*) echo "LETTERS Ж ж" ;;
    *) echo "" ;;
    esac
}

check_words() {  # file-name text-file
    for word in $(words_for "$1"); do
        grep -qF -- "$word" "$2" || fail "$1: \"$word\" not in the rendered text"
    done
}

# ---- XML
for f in "$files"/*.xml; do
    [ -e "$f" ] || continue
    xmllint --noout "$f" 2>"$out/xmllint.err" || fail "$(basename "$f"): $(head -1 "$out/xmllint.err")"
done

# ---- HTML in headless Chromium: a PDF for its text, a PNG to look at
profile=$(mktemp -d /tmp/tarvelo-chromium-XXXXXX)
for f in "$files"/*.htm; do
    [ -e "$f" ] || continue
    name=$(basename "$f")
    set -- --headless --no-sandbox --disable-gpu --disable-background-networking \
        --disable-component-update --disable-sync --no-first-run --disable-quic \
        --user-data-dir="$profile"
    chromium "$@" --no-pdf-header-footer --print-to-pdf="$out/$name.pdf" "file://$f" >/dev/null 2>&1
    chromium "$@" --window-size=900,700 --screenshot="$out/$name.png" "file://$f" >/dev/null 2>&1
    if [ ! -s "$out/$name.pdf" ] || ! pdftotext -enc UTF-8 "$out/$name.pdf" "$out/$name.txt"; then
        fail "$name: Chromium made no PDF"
        continue
    fi
    [ -s "$out/$name.png" ] || fail "$name: Chromium made no screenshot"
    check_words "$name" "$out/$name.txt"
done
rm -rf "$profile"

# ---- RTF through LibreOffice
limit=${RTF_TIME_LIMIT:-120}
# A LibreOffice that waits on something forever uses no processor time: the
# clock ends it too, leaving a loaded machine ample room.
wall_limit=${RTF_WALL_LIMIT:-1800}
lo=

# leader_running PID: true until the process has ended (a zombie has).
leader_running() {
    case $(ps -o stat= -p "$1") in
    "" | Z*) return 1 ;;
    esac
}

# lo_convert LOG OUTDIR FILE...: LibreOffice turns the files into PDFs in
# OUTDIR, its output in LOG. Each of its processes may use $limit seconds of
# processor time; what is left of it when it ends, or when $wall_limit
# seconds have passed, is ended with its group. Sets lo_cpu (the processor
# seconds it used), lo_late (the limit it went past, else empty) and
# lo_status (LibreOffice's own).
lo_convert() {
    lo_log=$1 lo_out=$2
    shift 2
    lo=$(mktemp -d /tmp/tarvelo-lo-XXXXXX)
    start_group "$lo_log" sh -c '
        lo=$1 out=$2
        ulimit -t "$3"
        shift 3
        soffice -env:UserInstallation="file://$lo/profile" --headless --convert-to pdf --outdir "$out" "$@"
        status=$?
        times > "$lo/times"
        exit "$status"' sh "$lo" "$lo_out" "$limit" "$@"
    lo_waited=0
    while leader_running "$group" && [ "$lo_waited" -lt "$((wall_limit * 5))" ]; do
        sleep 0.2
        lo_waited=$((lo_waited + 1))
    done
    lo_late=
    lo_status=1
    if leader_running "$group"; then
        lo_late="$wall_limit s on the clock"
    else
        wait "$group"
        lo_status=$?
    fi
    stop_group "$group"
    group=
    # The second line of `times`: the processor time of its children, as
    # "1m2.50s 0m0.30s" (user, system).
    lo_cpu=$(awk 'NR == 2 { n = 0; for (i = 1; i <= 2; i++) { split($i, t, "m"); n += t[1] * 60 + t[2] }
                            printf "%.1f", n }' "$lo/times" 2>/dev/null)
    lo_cpu=${lo_cpu:-0}
    # A process the limit ended was ended at about $limit seconds.
    if [ "$lo_status" -ne 0 ] && awk -v c="$lo_cpu" -v l="$limit" 'BEGIN { exit !(c >= l - 1) }'; then
        lo_late="$limit s of processor time"
    fi
    rm -rf "$lo"
    lo=
}
# An interrupted check ends its LibreOffice too.
trap 'if [ -n "$group" ]; then stop_group "$group"; fi; [ -z "$lo" ] || rm -rf "$lo"' EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

mkdir -p "$out/rtf"
if ls "$files"/*.rtf >/dev/null 2>&1; then
    lo_convert "$out/rtf/libreoffice.log" "$out/rtf" "$files"/*.rtf
    [ -z "$lo_late" ] || fail "the RTF files: LibreOffice took more than $lo_late"
fi
for f in "$files"/*.rtf; do
    [ -e "$f" ] || continue
    name=$(basename "$f")
    pdf="$out/rtf/${name%.rtf}.pdf"
    if [ ! -s "$pdf" ] || ! pdftotext -enc UTF-8 "$pdf" "$out/$name.txt"; then
        fail "$name: LibreOffice made no PDF"
        continue
    fi
    check_words "$name" "$out/$name.txt"
done

# ---- Large RTF files, each through LibreOffice alone within a time limit
# (a reader that takes a table in a time growing as the square of its rows
# never ends on a whole Bible's result). make_large_results is built with
# the tests (cmake --build build --target make_large_results).
large=${MAKE_LARGE_RESULTS:-$here/../../build/bin/make_large_results}
if [ -x "$large" ]; then
    mkdir -p "$out/large"
    if ! "$large" "$out/large" "${LARGE_ROWS:-30000}"; then
        fail "make_large_results wrote no files"
    fi
    for f in "$out"/large/*.rtf; do
        [ -e "$f" ] || continue
        name=$(basename "$f")
        start=$(date +%s)
        lo_convert "$out/large/${name%.rtf}.log" "$out/large" "$f"
        seconds=$(($(date +%s) - start))
        pdf="$out/large/${name%.rtf}.pdf"
        if [ -n "$lo_late" ]; then
            fail "$name: LibreOffice took more than $lo_late"
            continue
        fi
        if [ ! -s "$pdf" ] || ! pdftotext -enc UTF-8 "$pdf" "$out/large/$name.txt"; then
            fail "$name: LibreOffice made no PDF"
            continue
        fi
        echo "$name: $(wc -c <"$f") bytes, $seconds s in LibreOffice ($lo_cpu s of processor time)"
        check_words "$name" "$out/large/$name.txt"
    done
else
    echo "no $large: the large RTF files are not checked" >&2
fi

count=$(ls "$files"/*.htm "$files"/*.rtf "$files"/*.xml "$out"/large/*.rtf 2>/dev/null | wc -l)
if [ "$failures" -gt 0 ]; then
    echo "$failures problem(s) in $count files; renders in $out" >&2
    exit 1
fi
echo "all $count files accepted; renders in $out"
