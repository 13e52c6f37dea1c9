#!/usr/bin/env bash
# Prints through a private CUPS scheduler with the cups-pdf virtual printer: "sinelog -pt FILE PRINTER"
# and the window's File > Print (the print dialog answered with the keyboard in Xvfb) must each give one
# page whose plot has the window's client size in printer dots at the top-left, each job named after the
# document ("plot.sin", "Untitled") as the scheduler tells it, and a job for a stopped or missing printer
# must fail with status 1 and one line. The scheduler listens on a port of its own and keeps its
# spool, logs and cups-pdf's output in a temporary folder; cups-pdf reads its configuration from a fixed
# place, so the test runs in a private mount namespace where that file is the test's own.
# Exits with 77 (skipped) and the reason where CUPS cannot be started here.
# Usage: e2e_cups_print.sh PATH_TO_SINELOG
set -euo pipefail

sinelog=${1:?usage: e2e_cups_print.sh PATH_TO_SINELOG}
step_timeout=${E2E_STEP_TIMEOUT:-30}
printer=SinelogPDF
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
dpi=1200

e2e_tag=e2e-cups
step_timeout=30
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

[ "$(id -u)" -eq 0 ] || skip "the cups-pdf back end writes only for a scheduler started as root"
require_tools /usr/sbin/cupsd lpadmin lpstat cupsdisable unshare /usr/lib/cups/backend/cups-pdf "$ppd" \
  Xvfb xdotool xwininfo pdfinfo pdftoppm convert ipptool
[ -x "$sinelog" ] || fail "no program at '$sinelog'"

if [ -z "${SINELOG_CUPS_NAMESPACE:-}" ]; then
  unshare -m --propagation private true 2>/dev/null ||
    skip "no private mount namespace (unshare -m) in which cups-pdf could read a configuration of the test's own"
  SINELOG_CUPS_NAMESPACE=1 exec unshare -m --propagation private bash "$0" "$@"
fi

# Under /tmp whatever TMPDIR says: the AppArmor profiles of cupsd and cups-pdf let them use files there.
e2e_work /tmp/sinelog-cups.XXXXXX
# The filters run as the scheduler's user lp and must reach the spool inside.
chmod 755 "$work"
cupsd_pid=
e2e_pids="app_pid xvfb_pid cupsd_pid"
e2e_failure_logs=("$work/app.err" "$work/log/error_log" "$work/jobs.out")
mkdir -p "$work"/{etc,spool/tmp,log,cache,state,pdf,cups-pdf}

# A port nobody listens on; should another take it meanwhile, the scheduler says so in its log.
port=
for candidate in $(shuf -i 20000-60000 -n 40); do
  if ! (exec 3<>"/dev/tcp/127.0.0.1/$candidate") 2>/dev/null; then
    port=$candidate
    break
  fi
done
[ -n "$port" ] || skip "no free port for the scheduler"

cat >"$work/etc/cups-files.conf" <<CONF
ServerRoot $work/etc
RequestRoot $work/spool
TempDir $work/spool/tmp
CacheDir $work/cache
StateDir $work/state
ErrorLog $work/log/error_log
AccessLog $work/log/access_log
PageLog $work/log/page_log
Printcap $work/state/printcap
SystemGroup root
Sandboxing Relaxed
CONF
cat >"$work/etc/cupsd.conf" <<CONF
Listen 127.0.0.1:$port
LogLevel info
Browsing No
DefaultAuthType None
WebInterface No
<Location />
  Order allow,deny
  Allow 127.0.0.1
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cat >"$work/cups-pdf.conf" <<CONF
Out $work/pdf
AnonDirName $work/pdf
Spool $work/cups-pdf
Log $work/log
Grp root
CONF
mount --bind "$work/cups-pdf.conf" /etc/cups/cups-pdf.conf || skip "cups-pdf's configuration cannot be replaced in the private namespace"

/usr/sbin/cupsd -f -c "$work/etc/cupsd.conf" -s "$work/etc/cups-files.conf" >"$work/log/cupsd.out" 2>&1 &
cupsd_pid=$!
export CUPS_SERVER="127.0.0.1:$port"
scheduler_up() {
  kill -0 "$cupsd_pid" 2>/dev/null ||
    skip "the CUPS scheduler did not start: $(tail -n 1 "$work/log/error_log" "$work/log/cupsd.out" 2>/dev/null | tr '\n' ' ')"
  # lpstat -r exits with 0 whether or not it reached the scheduler, so its words are what tell.
  [ "$(LC_ALL=C lpstat -r 2>/dev/null)" = "scheduler is running" ]
}
wait_for "the CUPS scheduler on port $port" scheduler_up
lpadmin -p "$printer" -E -v cups-pdf:/ -P "$ppd" 2>"$work/lpadmin.err" ||
  fail "lpadmin could not add the printer: $(cat "$work/lpadmin.err")"
lpadmin -d "$printer" || fail "lpadmin could not make $printer the default printer"
log "CUPS runs on port $port with the printer $printer"

# Waits for the scheduler to finish every job and cups-pdf to write its file number $1; prints its path.
pdf_written() {
  [ -z "$(lpstat -o 2>/dev/null)" ] && [ "$(find "$work/pdf" -name '*.pdf' | wc -l)" -ge "$1" ]
}
newest_pdf() { ls -t "$work"/pdf/*.pdf | head -n 1; }
# Checks that the scheduler's latest finished job has the job-name $1, as its queue lists it. The
# scheduler unloads a finished job's attributes within moments, and lists it without its name
# from then on, so the name is asked of the job itself, which loads them again.
cat >"$work/jobs.test" <<'TEST'
{
  NAME "the finished jobs"
  OPERATION Get-Jobs
  GROUP operation-attributes-tag
  ATTR charset attributes-charset utf-8
  ATTR naturalLanguage attributes-natural-language en
  ATTR uri printer-uri $uri
  ATTR name requesting-user-name $user
  ATTR keyword which-jobs completed
  ATTR keyword requested-attributes job-id
  STATUS successful-ok
  DISPLAY job-id
}
TEST
cat >"$work/job.test" <<'TEST'
{
  NAME "the job's name"
  OPERATION Get-Job-Attributes
  GROUP operation-attributes-tag
  ATTR charset attributes-charset utf-8
  ATTR naturalLanguage attributes-natural-language en
  ATTR uri printer-uri $uri
  ATTR integer job-id $job
  ATTR name requesting-user-name $user
  ATTR keyword requested-attributes job-name
  STATUS successful-ok
  DISPLAY job-name
}
TEST
# The scheduler may record the job a moment after cups-pdf has written its file, so this waits for the name.
latest_job_named() {
  ipptool -c "ipp://127.0.0.1:$port/printers/$printer" "$work/jobs.test" >"$work/jobs.out" 2>&1 || return 1
  local latest
  latest=$(tail -n +2 "$work/jobs.out" | sort -n | tail -n 1)
  [ -n "$latest" ] || return 1
  ipptool -c -d "job=$latest" "ipp://127.0.0.1:$port/printers/$printer" "$work/job.test" >"$work/jobs.out" 2>&1 || return 1
  [ "$(tail -n +2 "$work/jobs.out")" = "$1" ]
}
check_job_name() {
  local deadline=$((SECONDS + step_timeout))
  until latest_job_named "$1"; do
    [ "$SECONDS" -lt "$deadline" ] ||
      fail "$2: the latest finished job is not named '$1' after ${step_timeout}s; the scheduler answered: $(tr '\n' '|' <"$work/jobs.out")"
    sleep 0.1
  done
  log "$2: the job is named '$1'"
}

# Prints "W H X Y" of the drawing on the first page of PDF $1: the box of everything that is not white,
# rasterised at the printer's resolution, so one dot of the printer is one pixel.
printed_box() {
  local pages
  pages=$(pdfinfo "$1" 2>/dev/null | awk '/^Pages:/ {print $2}')
  [ "$pages" = 1 ] || fail "$1 has ${pages:-no} pages, not one"
  pdftoppm -r "$dpi" -x 0 -y 0 -W 2000 -H 2000 -png -singlefile "$1" "$work/page" 2>/dev/null ||
    fail "pdftoppm could not rasterise $1"
  convert "$work/page.png" -fuzz 10% -trim -format '%w %h %X %Y' info: | tr -d '+'
}
# Prints "W H X Y" of the same box in the picture the export draws for a client area of $1 x $2 pixels.
exported_box() {
  "$sinelog" --export "$work/expected.png" --size "$1x$2" >"$work/export.out" 2>&1 ||
    fail "the export failed: $(cat "$work/export.out")"
  convert "$work/expected.png" -fuzz 10% -trim -format '%w %h %X %Y' info: | tr -d '+'
}
# Checks that box "$1" (printed) has the size of box "$2" (drawn for the client area) within 6 dots, and
# that it begins within half an inch of the page's top-left corner, where the printable area begins.
check_box() {
  local pw ph px py ew eh ex ey
  read -r pw ph px py <<<"$1"
  read -r ew eh ex ey <<<"$2"
  [[ "$pw $ph $px $py $ew $eh $ex $ey" =~ ^[0-9]+( -?[0-9]+){7}$ ]] ||
    fail "$3: no printed or no expected plot to compare ('$1' against '$2')"
  log "$3: printed ${pw}x${ph}+${px}+${py} dots, expected ${ew}x${eh}+${ex}+${ey} plus the margin"
  [ $((pw - ew)) -le 6 ] && [ $((ew - pw)) -le 6 ] && [ $((ph - eh)) -le 6 ] && [ $((eh - ph)) -le 6 ] ||
    fail "$3: the printed plot is ${pw}x${ph} dots, not ${ew}x${eh}"
  [ $((px - ex)) -ge 0 ] && [ $((py - ey)) -ge 0 ] && [ $((px - ex)) -lt $((dpi / 2)) ] && [ $((py - ey)) -lt $((dpi / 2)) ] ||
    fail "$3: the printed plot starts at +${px}+${py}, not at the top-left of the page"
}

document="$work/plot.sin"
: >"$document"

# 1. sinelog -pt FILE PRINTER. The client area of its never-shown window is the one the PDF written
# where no printer is installed has; that page is checked against the window elsewhere.
QT_QPA_PLATFORM=offscreen "$sinelog" -pt "$document" "$printer" >"$work/app.out" 2>"$work/app.err" ||
  fail "sinelog -pt ended with status $?: $(cat "$work/app.err")"
wait_for "cups-pdf's file for sinelog -pt" pdf_written 1
check_job_name plot.sin "sinelog -pt"
from_pt=$(printed_box "$(newest_pdf)")
# In a sanitized build, LeakSanitizer's own tracer (GCC 12) now and then faults while it scans
# memory at the end of this run ("Tracer caught signal 11" in ScanRangeForPointers) and ends the
# program with status 1 although nothing leaked; the same page written to a file is checked for
# leaks by the framework's printing tests, so here the sanitizer looks for errors only.
# ASAN_OPTIONS means nothing to a plain build.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" CUPS_SERVER="$work/no-scheduler.sock" QT_QPA_PLATFORM=offscreen \
  "$sinelog" -p "$document" >"$work/app.out" 2>"$work/app.err" ||
  fail "sinelog -p without a printer ended with status $?: $(cat "$work/app.err")"
# The page goes beside the document, and the program says where.
[ -f "$work/plot.sin.pdf" ] || fail "sinelog -p without a printer wrote no $work/plot.sin.pdf"
grep -qxF "sinelog: no printer is installed; the page is in '$work/plot.sin.pdf'" "$work/app.err" ||
  fail "sinelog -p without a printer did not say where the page went: $(cat "$work/app.err")"
check_box "$from_pt" "$(printed_box "$work/plot.sin.pdf")" "sinelog -pt"

# 2. The window's File > Print in Xvfb, with the print dialog confirmed by Enter.
start_xvfb
QT_QPA_PLATFORM=xcb "$sinelog" >"$work/app.out" 2>"$work/app.err" &
app_pid=$!
wait_for 'the main window' window_shown "Untitled - Sinelog"
frame=$(cat "$work/found")
# The view is the largest window inside the frame that is smaller than the frame.
read -r view_w view_h <<<"$(xwininfo -tree -id "$frame" | awk '
  /^ +0x[0-9a-f]+ / { for (i = 1; i <= NF; i++) if ($i ~ /^[0-9]+x[0-9]+\+/) { split($i, g, /[x+]/)
    if (g[1] * g[2] > best) { best = g[1] * g[2]; w = g[1]; h = g[2] } } }
  END { if (best > 0) print w, h }')" || true
[ -n "${view_w:-}" ] || fail "no view found in the main window"
file_menu p
wait_for 'the print dialog' window_shown "Print"
xdotool windowfocus --sync "$(cat "$work/found")"
xdotool key --clearmodifiers Return
wait_for "cups-pdf's file for File > Print" pdf_written 2
check_job_name Untitled "File > Print"
check_box "$(printed_box "$(newest_pdf)")" "$(exported_box "$view_w" "$view_h")" "File > Print"
kill "$app_pid" && wait "$app_pid" 2>/dev/null || true
app_pid=

# 3. A printer that is stopped or not there: the job fails with status 1 and one line on standard
# error, with no dialog in the way, and nothing reaches the queue.
cupsdisable "$printer"
for case in "$printer:is stopped" "NoSuchPrinter:is not installed"; do
  name=${case%%:*}
  set +e
  QT_QPA_PLATFORM=offscreen timeout "$step_timeout" "$sinelog" -pt "$document" "$name" >"$work/app.out" 2>"$work/app.err"
  status=$?
  set -e
  [ "$status" -eq 1 ] || fail "sinelog -pt on $name ended with status $status, not 1"
  expected="sinelog: Printing failed: the printer $name ${case#*:}."
  [ "$(cat "$work/app.err")" = "$expected" ] || fail "sinelog -pt on $name said '$(cat "$work/app.err")'"
  [ -z "$(lpstat -o)" ] || fail "a job for $name waits in a queue: $(lpstat -o)"
  log "printing on a printer that ${case#*:} fails with status 1 and one line"
done
