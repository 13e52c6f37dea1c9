#!/usr/bin/env bash
# Probes the built program with hostile limits, users, homes and names and prints one line per
# probe: "ok" or "FAULT" with what happened. Rerun it after any change to start-up, exports,
# printing or the settings; it exits with 1 when a probe found a fault.
#
#   tests/probe/hostile.sh [path/to/sinelog]     (default: build/sinelog)
#
# Needs bash, util-linux (prlimit, setpriv) and poppler-utils (pdfinfo); run it as root to probe
# as another user too. Nothing outside its own temporary folder is written, apart from what a
# fault itself would write (the probes look for that at the filesystem root).
set -u
sinelog=$(readlink -f "${1:-build/sinelog}")
[ -x "$sinelog" ] || { echo "no program at $sinelog" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 2
export XDG_CACHE_HOME="$work/cache" XDG_CONFIG_HOME="$work/config" HOME="$work/home"
export CUPS_SERVER="$work/no-scheduler.sock" QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME"
faults=0

report() {  # report OK|FAULT name details
  printf '%-5s %-44s %s\n' "$1" "$2" "$3"
  [ "$1" = ok ] || faults=$((faults + 1))
}

# Runs the program; sets status, err (its standard error) and lines (how many lines that is).
run() {
  "$@" >"$work/out" 2>"$work/err"
  status=$?
  err=$(cat "$work/err")
  lines=$(grep -c '' "$work/err")
}

document_text() {  # a document of coefficients 1 to 6
  printf 'Sinelog document 1\nA=1\nB=2\nC=3\nD=4\nE=5\nF=6\n'
}
document() {  # document PATH
  document_text >"$1"
}

# 1. An export under any address-space limit is complete, or one line and status 2 with the old file kept.
echo "old contents" >old
for job in plot.pdf:800x600 plot.pdf:4000x3000 plot.png:800x600 plot.svg:800x600; do
  name=${job%%:*} size=${job#*:} bad=""
  for mib in $(seq 48 2 176); do
    cp old "$name"
    run prlimit --as=$((mib * 1048576)) "$sinelog" --export "$name" --size "$size"
    if [ "$status" = 0 ]; then
      case $name in
        *.pdf) pdfinfo "$name" >/dev/null 2>&1 || bad="$mib MiB: an incomplete PDF" ;;
        *) cmp -s old "$name" && bad="$mib MiB: status 0, the old file" ;;
      esac
    elif [ "$status" != 2 ] || [ "$lines" != 1 ] || ! cmp -s old "$name" ||
         [[ $err != *"not enough memory within the memory limit of"*"(ulimit -v)"* ]]; then
      bad="$mib MiB: status $status, ${err//$'\n'/ | }"
    fi
    [ -z "$bad" ] || break
  done
  [ -z "$bad" ] && report ok "export $name $size under ulimit -v 48-176 MiB" "" ||
    report FAULT "export $name $size under ulimit -v 48-176 MiB" "$bad"
  rm -f "$name"
done

# 2. A 3 GiB settings file, mostly a hole: start-up reads its first MiB and says so in one line.
ini="$XDG_CONFIG_HOME/Local AppWizard-Generated Applications/Sinelog.ini"
mkdir -p "$(dirname "$ini")"
printf '[Recent%%20File%%20List]\nFile1=/kept.sin\n' >"$ini"
truncate -s 3G "$ini"
document doc.sin
start=$(date +%s%N)
run prlimit --as=2560000000 timeout 20 "$sinelog" -p doc.sin
took=$(( ($(date +%s%N) - start) / 1000000 ))
if [ "$status" = 0 ] && grep -q "is larger than 1 MiB; the rest is ignored" "$work/err" &&
   [ "$(stat -c %s "$ini")" = 3221225472 ]; then
  report ok "3 GiB sparse Sinelog.ini, -p under 2.5 GB" "${took} ms"
else
  report FAULT "3 GiB sparse Sinelog.ini, -p under 2.5 GB" "status $status after ${took} ms: ${err//$'\n'/ | }"
fi
rm -f "$ini" doc.sin doc.sin*.pdf

# 3. Too few file descriptors: one line and status 1, for the window and for an export.
for probe in 8: 4:--export:plot.png 4:--export:plot.pdf; do
  IFS=: read -r limit args <<<"$probe"
  IFS=: read -r -a argv <<<"$args"
  run bash -c 'ulimit -n "$1" && shift && exec "$@"' - "$limit" timeout 10 "$sinelog" "${argv[@]}"
  if [ "$status" = 1 ] && [ "$lines" = 1 ] && [[ $err == *"file descriptors"* ]]; then
    report ok "ulimit -n $limit ${argv[*]:-(window)}" ""
  else
    report FAULT "ulimit -n $limit ${argv[*]:-(window)}" "status $status, ${err//$'\n'/ | }"
  fi
done

# 4. A file its owner made read-only is refused, as the shell refuses it.
if [ "$(id -u)" = 0 ]; then
  # The user may pass through the probes' folder and write in the folder of its own.
  chmod 755 "$work" && mkdir -m 777 user && chown 65534 "$XDG_CACHE_HOME"
  for name in keep.png keep.csv; do
    echo "old contents" >"user/$name" && chown 65534 "user/$name" && chmod 0444 "user/$name"
    [ "$name" = keep.csv ] && command=--table || command=--export
    run setpriv --reuid=65534 --regid=65534 --clear-groups "$sinelog" "$command" "user/$name"
    if [ "$status" = 2 ] && [ "$lines" = 1 ] && [[ $err == *"permission denied"* ]] &&
       [ "$(cat "user/$name")" = "old contents" ]; then
      report ok "read-only $name as user 65534" ""
    else
      report FAULT "read-only $name as user 65534" "status $status, ${err//$'\n'/ | }"
    fi
  done
else
  report ok "read-only file as another user" "skipped: needs root to become one"
fi

# 5. No usable home: -p writes beside the document, never at the root or under a relative home.
mkdir -p docs && document docs/ok.sin
root_before=$(ls -A / | sort | tr '\n' ' ')
for home in unset relative; do
  if [ "$home" = unset ]; then
    run env -u HOME -u XDG_CONFIG_HOME "$sinelog" -p docs/ok.sin
  else
    run env -u XDG_CONFIG_HOME HOME=relative "$sinelog" -p docs/ok.sin
  fi
  expected="$work/docs/ok.sin.pdf"
  [ "$home" = unset ] || expected="$work/docs/ok.sin (2).pdf"
  if [ "$status" = 0 ] && pdfinfo "$expected" >/dev/null 2>&1 && [ ! -e relative ] &&
     grep -qF "the page is in '$expected'" "$work/err"; then
    report ok "-p with HOME $home" ""
  else
    report FAULT "-p with HOME $home" "status $status, ${err//$'\n'/ | }"
  fi
done
[ "$(ls -A / | sort | tr '\n' ' ')" = "$root_before" ] && report ok "nothing new at the filesystem root" "" ||
  report FAULT "nothing new at the filesystem root" "now: $(ls -A / | tr '\n' ' ')"

# 6. A document with a UTF-8 byte-order mark gives its own coefficients.
{ printf '\xef\xbb\xbf'; document_text; } >marked.sin
run "$sinelog" --table - --document marked.sin
if [ "$status" = 0 ] && [ "$(sed -n 2p "$work/out")" = "$("$sinelog" --table - --coefficients 1,2,3,4,5,6 | sed -n 2p)" ]; then
  report ok "document with a byte-order mark" ""
else
  report FAULT "document with a byte-order mark" "status $status, row 1: $(sed -n 2p "$work/out")"
fi

# 7. Direction marks in a name never reach standard error as they are.
for mark in $'\u202e' $'\u2066' $'\u200f'; do
  run "$sinelog" --table - "evil${mark}gnp.exe"
  if [[ $err != *"$mark"* ]] && [ "$lines" = 1 ]; then
    report ok "direction mark U+$(printf '%s' "$mark" | iconv -f utf-8 -t utf-32be | od -An -tx1 | tr -d ' \n' | sed 's/^0*//') in a name" ""
  else
    report FAULT "direction mark in a name" "${err//$'\n'/ | }"
  fi
done

[ "$faults" = 0 ] && echo "no faults" || echo "$faults faults"
[ "$faults" = 0 ]
