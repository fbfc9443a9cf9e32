#!/usr/bin/env bash
# Makes a language module for the editor: a data-only resource archive (.lan) from a folder in
# the layout of resources/builtin (strings.tsv, icon/<id>.svg|png, bitmap/<id>.svg|png,
# cursor/<id>.png). Put the result beside the program as lang/%04x.lan (e.g. lang/0c04.lan).
#   tools/make-lan.sh <folder> <output.lan>
# Every resource the editor loads comes from the module once it loads: start from a copy of
# resources/builtin and translate it, rather than from an empty folder.
set -euo pipefail
if [ $# -ne 2 ] || [ ! -d "$1" ]; then
  echo "usage: $0 <folder> <output.lan>" >&2
  exit 2
fi
src=$(cd "$1" && pwd)
out=$2

rcc=""
for candidate in "$(qtpaths6 --query QT_HOST_LIBEXECS 2>/dev/null)/rcc" /usr/lib/qt6/libexec/rcc "$(command -v rcc || true)"; do
  if [ -n "$candidate" ] && [ -x "$candidate" ]; then rcc=$candidate; break; fi
done
[ -n "$rcc" ] || { echo "$0: Qt's rcc was not found (package qt6-base-dev-tools)" >&2; exit 1; }

qrc=$(mktemp --suffix=.qrc)
trap 'rm -f "$qrc"' EXIT
{
  echo '<RCC><qresource prefix="/">'
  (cd "$src" && find . -type f \( -path './strings.tsv' -o -path './icon/*.svg' -o -path './icon/*.png' \
      -o -path './bitmap/*.svg' -o -path './bitmap/*.png' -o -path './cursor/*.png' \) | sort) |
  while read -r f; do
    f=${f#./}
    echo "  <file alias=\"$f\">$src/$f</file>"
  done
  echo '</qresource></RCC>'
} > "$qrc"
"$rcc" --binary --output "$out" "$qrc"
echo "made $out"
