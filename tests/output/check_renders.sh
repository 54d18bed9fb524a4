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
# within RTF_TIME_LIMIT seconds (default 120).

set -u
here=$(cd "$(dirname "$0")" && pwd)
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
lo=$(mktemp -d /tmp/tarvelo-lo-XXXXXX)
mkdir -p "$out/rtf"
ls "$files"/*.rtf >/dev/null 2>&1 &&
    soffice -env:UserInstallation="file://$lo" --headless --convert-to pdf --outdir "$out/rtf" \
        "$files"/*.rtf >/dev/null 2>&1
rm -rf "$lo"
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
limit=${RTF_TIME_LIMIT:-120}
if [ -x "$large" ]; then
    mkdir -p "$out/large"
    if ! "$large" "$out/large" "${LARGE_ROWS:-30000}"; then
        fail "make_large_results wrote no files"
    fi
    for f in "$out"/large/*.rtf; do
        [ -e "$f" ] || continue
        name=$(basename "$f")
        lo=$(mktemp -d /tmp/tarvelo-lo-XXXXXX)
        start=$(date +%s)
        timeout "$limit" soffice -env:UserInstallation="file://$lo" --headless --convert-to pdf \
            --outdir "$out/large" "$f" >/dev/null 2>&1
        status=$?
        seconds=$(($(date +%s) - start))
        rm -rf "$lo"
        pkill -f "tarvelo-lo-" 2>/dev/null  # what the time limit left of LibreOffice
        pdf="$out/large/${name%.rtf}.pdf"
        if [ "$status" -eq 124 ]; then
            fail "$name: LibreOffice took more than $limit s"
            continue
        fi
        if [ ! -s "$pdf" ] || ! pdftotext -enc UTF-8 "$pdf" "$out/large/$name.txt"; then
            fail "$name: LibreOffice made no PDF"
            continue
        fi
        echo "$name: $(wc -c <"$f") bytes, $seconds s in LibreOffice"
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
