#!/usr/bin/env bash
# Prints the dimension drawing and the cut layout's pages through a real
# CUPS queue: a private cupsd of its own (its own socket, spool and
# configuration in a temporary folder) with a cups-pdf queue, the GUI tests
# that print to the queue named by HOZOKKO_TEST_PRINTER, and the PDFs that
# cups-pdf writes looked at.
# Exits 77 (skipped) when cupsd, cups-pdf or poppler-utils are missing or
# the queue cannot be set up here (cups-pdf reads its settings from
# /etc/cups and runs as root).
# Usage: cups_print_test.sh GUI_TEST_PROGRAM
set -u
gui_tests=$1
skip() { echo "skipped: $*"; exit 77; }

for tool in cupsd lpadmin lpstat pdfinfo; do
    command -v "$tool" >/dev/null 2>&1 || [ -x "/usr/sbin/$tool" ] || skip "$tool is not installed"
done
[ -x /usr/lib/cups/backend/cups-pdf ] || skip "the cups-pdf backend is not installed"
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
[ -f "$ppd" ] || skip "the cups-pdf PPD is not installed"
[ "$(id -u)" -eq 0 ] || skip "cups-pdf needs root"
[ -w /etc/cups ] || skip "/etc/cups is not writable"

dir=$(mktemp -d /tmp/hozokko-cups-XXXXXX)
queue="hozokko-test-$$"
# cups-pdf reads the settings named after its device address.
# cups-pdf reads the settings named after the address of its device,
# cups-pdf:/QUEUE; they send its files to the temporary folder.
queue_conf="/etc/cups/cups-pdf-$queue.conf"
cupsd_pid=""
cleanup() {
    [ -n "$cupsd_pid" ] && kill "$cupsd_pid" 2>/dev/null && wait "$cupsd_pid" 2>/dev/null
    rm -f "$queue_conf"
    rm -rf "$dir"
}
trap cleanup EXIT
mkdir -p "$dir/spool" "$dir/tmp" "$dir/state" "$dir/cache" "$dir/out" "$dir/ppd"
chmod 0755 "$dir" "$dir/out"
chmod 1777 "$dir/tmp"

cat >"$dir/cupsd.conf" <<CONF
Listen $dir/cups.sock
LogLevel warn
Browsing Off
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cat >"$dir/cups-files.conf" <<CONF
ServerRoot $dir
RequestRoot $dir/spool
TempDir $dir/tmp
StateDir $dir/state
CacheDir $dir/cache
AccessLog $dir/access_log
ErrorLog $dir/error_log
PageLog $dir/page_log
SystemGroup root
FileDevice No
CONF
cat >"$queue_conf" <<CONF
Out $dir/out
AnonDirName $dir/out
Log $dir
LogType 3
UserUMask 0022
CONF

/usr/sbin/cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" &
cupsd_pid=$!
export CUPS_SERVER="$dir/cups.sock"
for _ in $(seq 1 50); do
    [ -S "$dir/cups.sock" ] && lpstat -r 2>/dev/null | grep -q "is running" && break
    sleep 0.2
done
lpstat -r 2>/dev/null | grep -q "is running" || { cat "$dir/error_log" 2>/dev/null; skip "cupsd did not start"; }
lpadmin -p "$queue" -E -v "cups-pdf:/$queue" -P "$ppd" 2>"$dir/lpadmin.err" ||
    { cat "$dir/lpadmin.err"; skip "the cups-pdf queue cannot be added"; }
echo "CUPS queue $queue on $CUPS_SERVER"

HOZOKKO_GUI_TESTS=SystemPrintersTest,PrintPreviewTest HOZOKKO_TEST_PRINTER="$queue" \
    QT_QPA_PLATFORM=offscreen "$gui_tests" >"$dir/gui.log" 2>&1 ||
    { cat "$dir/gui.log"; echo "FAILED: the GUI tests printing to $queue"; exit 1; }
grep -E "^(PASS|FAIL|SKIP|Totals)" "$dir/gui.log"
layout_pages=$(sed -n 's/.*layout pages: \([0-9][0-9]*\).*/\1/p' "$dir/gui.log" | head -n 1)
[ -n "$layout_pages" ] || { echo "FAILED: the cut layout was not printed"; exit 1; }

# cups-pdf writes each job's PDF once the filters have run; the job's name
# (the sheet's heading, the work's name) names the file.
printed_file() {
    find "$dir/out" -name "$1*.pdf" -size +0 2>/dev/null | head -n 1
}
sheet=""
layout=""
for _ in $(seq 1 150); do
    sheet=$(printed_file CUPS_test_sheet)
    layout=$(printed_file CUPS_test_layout)
    [ -n "$sheet" ] && [ -n "$layout" ] && ! lpstat -o "$queue" 2>/dev/null | grep -q . && break
    sleep 0.2
done
if [ -z "$sheet" ] || [ -z "$layout" ]; then
    echo "FAILED: not every job came out of the queue"
    ls "$dir/out"
    lpstat -W completed -o 2>/dev/null
    tail -n 20 "$dir/error_log" 2>/dev/null
    exit 1
fi
# The queue's PDF is made again from PostScript, so its text layer is not
# kept: the pages are counted and measured.
a4='^Page size: +(595|842)[.0-9]* x (842|595)[.0-9]* pts'
info=$(pdfinfo "$sheet" 2>/dev/null)
echo "$info" | grep -E "^(Pages|Page size|Page rot)"
if ! grep -Eq "^Pages: +1$" <<<"$info" || ! grep -Eq "$a4" <<<"$info"; then
    echo "FAILED: the printed sheet is not one A4 page"
    exit 1
fi
echo "ok: the sheet printed through CUPS ($queue) came out as $(basename "$sheet")"
info=$(pdfinfo "$layout" 2>/dev/null)
echo "$info" | grep -E "^(Pages|Page size)"
# Every page once, and no blank sheet after the last.
if ! grep -Eq "^Pages: +$layout_pages$" <<<"$info" || ! grep -Eq "$a4" <<<"$info"; then
    echo "FAILED: the printed cut layout is not $layout_pages A4 pages"
    exit 1
fi
echo "ok: the cut layout's $layout_pages pages came out of CUPS as $(basename "$layout")"
