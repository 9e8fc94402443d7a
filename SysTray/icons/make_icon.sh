#!/bin/sh
# Renders an SVG into a Windows icon file: make_icon.sh <source.svg> <output.ico> <size>...
set -eu
source=$1 output=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pngs=
for size in "$@"; do
    rsvg-convert -w "$size" -h "$size" -o "$work/$size.png" "$source"
    pngs="$pngs $work/$size.png"
done
# shellcheck disable=SC2086
convert $pngs "$output"
