#!/usr/bin/env bash
# Installs the build with DESTDIR under /usr, as the package does, builds that tree's shared MIME database
# and asks it what a desktop asks: gio info and xdg-mime query filetype must call a Sinelog document
# application/x-sinelog-document whether it is saved as *.sinelog, under an unknown extension or with none,
# and another text text/plain; the desktop entry must be registered for the type. Then it runs the
# thumbnailer's command line expanded as a file manager expands it: the picture must be a valid PNG of the
# square size asked for that shows the document's plot, and a file that cannot be drawn must end with a
# non-zero status, nothing on standard output and no picture.
# Usage: DesktopFilesTest.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

build=${1:?usage: DesktopFilesTest.sh BUILD_DIR SOURCE_DIR}
source_dir=${2:?usage: DesktopFilesTest.sh BUILD_DIR SOURCE_DIR}
type=application/x-sinelog-document
fail() {
  echo "DesktopFilesTest: FAILED: $*" >&2
  exit 1
}
log() { echo "DesktopFilesTest: $*"; }
for tool in update-mime-database update-desktop-database gio xdg-mime pngcheck identify compare; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/deps.sh test installs it)"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
DESTDIR="$work/root" cmake --install "$build" --prefix /usr >/dev/null || fail "cmake --install with DESTDIR failed"
share=$work/root/usr/share
# Only the installed tree and the system's own types (text/plain among them); GIO reads local files itself.
export XDG_DATA_DIRS="$share:/usr/share" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" HOME="$work"
export GIO_USE_VFS=local
update-mime-database "$share/mime" || fail "update-mime-database refused the installed file type"
grep -q '<comment>Sinelog document</comment>' "$share/mime/$type.xml" ||
  fail "the database holds no type $type with its comment"
# xdg-mime asks GIO on a GNOME desktop; elsewhere it asks file(1), which knows no shared MIME database.
export XDG_CURRENT_DESKTOP=GNOME

# A document as the program writes it, its first line taken from the program's own source.
format_line=$(sed -n 's/^inline constexpr std::string_view kDocumentFormatLine = "\(.*\)";$/\1/p' \
  "$source_dir/document/DocumentText.h")
[ -n "$format_line" ] || fail "no format line found in document/DocumentText.h"
mkdir -p "$work/docs"
printf '%s\nA=2\nB=10\nC=10\nD=10\nE=10\nF=10\n' "$format_line" >"$work/docs/plot.sinelog"
cp "$work/docs/plot.sinelog" "$work/docs/my plot"
cp "$work/docs/plot.sinelog" "$work/docs/plot.sin"
printf 'Sinelog notes, not a document\n' >"$work/docs/notes"

for case in "plot.sinelog:$type" "my plot:$type" "plot.sin:$type" "notes:text/plain"; do
  name=${case%%:*}
  expected=${case#*:}
  from_gio=$(gio info -a standard::content-type "$work/docs/$name" | awk '$1 == "standard::content-type:" {print $2}')
  from_xdg=$(xdg-mime query filetype "$work/docs/$name")
  [ "$from_gio" = "$expected" ] || fail "gio info calls '$name' '$from_gio', not $expected"
  [ "$from_xdg" = "$expected" ] || fail "xdg-mime query filetype calls '$name' '$from_xdg', not $expected"
  log "'$name' is $expected"
done
# The index that the package's installation has Debian's triggers build; GIO offers only entries whose
# program it finds on the path.
update-desktop-database "$share/applications" || fail "update-desktop-database refused the desktop entry"
registered=$(PATH="$work/root/usr/bin:$PATH" gio mime "$type" 2>&1)
grep -qx $'\torg.sinelog.sinelog.desktop' <<<"$registered" ||
  fail "the desktop entry is not registered for $type: $(tr '\n' ' ' <<<"$registered")"
log "the desktop entry opens $type"

# The thumbnailer's command as GNOME's file managers run it: the Exec line split into words, then %s, %i,
# %o and %u replaced inside each word, so a path with a space stays one argument.
thumbnailer=$share/thumbnailers/org.sinelog.sinelog.thumbnailer
grep -qx "MimeType=$type;" "$thumbnailer" || fail "the thumbnailer is not for $type"
exec_line=$(sed -n 's/^Exec=//p' "$thumbnailer")
# Runs the thumbnailer for input $1, output $2 and size $3; its standard output goes to $work/thumb.out.
run_thumbnailer() {
  local words word args=()
  read -ra words <<<"$exec_line"
  for word in "${words[@]}"; do
    word=${word//\%s/$3}
    word=${word//\%i/$1}
    word=${word//\%o/$2}
    word=${word//\%u/file://$1}
    args+=("$word")
  done
  # No display: a file manager's thumbnailer may run where none is.
  env -u DISPLAY -u WAYLAND_DISPLAY PATH="$work/root/usr/bin:$PATH" "${args[@]}" >"$work/thumb.out" 2>"$work/thumb.err"
}

mkdir -p "$work/thumbs"
for case in "128:$work/thumbs/gnome-thumbnail" "256:$work/thumbs/tumbler-XXXXXX.png"; do
  size=${case%%:*}
  out=${case#*:}
  run_thumbnailer "$work/docs/my plot" "$out" "$size" || fail "the thumbnailer failed at $size: $(cat "$work/thumb.err")"
  pngcheck -q "$out" >/dev/null || fail "the $size thumbnail is not a valid PNG: $(pngcheck "$out" 2>&1)"
  [ "$(identify -format '%w %h' "$out")" = "$size $size" ] ||
    fail "the $size thumbnail is $(identify -format '%wx%h' "$out")"
  "$work/root/usr/bin/sinelog" --export "$work/expected.png" --size "${size}x$size" --coefficients 2,10,10,10,10,10 ||
    fail "the export to compare with failed"
  compare -metric AE "$out" "$work/expected.png" null: 2>"$work/ae" && [ "$(cat "$work/ae")" = 0 ] ||
    fail "the $size thumbnail differs from the plot of A = 2 in $(cat "$work/ae") pixels"
  log "the $size thumbnail of 'my plot' is its plot, a valid ${size}x$size PNG"
done

printf '%s\nA=x\n' "$format_line" >"$work/docs/damaged.sinelog"
for input in "$work/docs/damaged.sinelog" "$work/docs/missing.sinelog"; do
  rm -f "$work/thumbs/failed"
  if run_thumbnailer "$input" "$work/thumbs/failed" 128; then
    fail "the thumbnailer succeeded for $(basename "$input")"
  fi
  [ ! -e "$work/thumbs/failed" ] || fail "the thumbnailer left a picture for $(basename "$input")"
  [ ! -s "$work/thumb.out" ] || fail "the thumbnailer wrote to standard output for $(basename "$input")"
  [ "$(wc -l <"$work/thumb.err")" -le 1 ] || fail "the thumbnailer said more than one line for $(basename "$input")"
  log "no thumbnail of $(basename "$input"), and a non-zero status"
done
