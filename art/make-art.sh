#!/usr/bin/env bash
# Draws the program's own images with ImageMagick: the seven 16 x 16 media-tree images beside the
# program (art/*.png), in art/builtin/ the two window icons and the about-box logo that the build
# compiles into the program, and the menu icons of the package (packaging/icons/). The PNGs are
# committed; run this only to change them.
set -euo pipefail
cd "$(dirname "$0")"

draw() {  # draw <output> <size> <drawing options...>
  local out=$1 size=$2
  shift 2
  # No time stamps or other ancillary chunks, so that redrawing gives the same bytes.
  /usr/bin/convert -size "$size" xc:none "$@" -strip -define png:exclude-chunks=date,time "PNG32:$out"
}

calculator=(-fill '#babdb6' -stroke '#555753' -draw 'roundrectangle 2,0 13,15 2,2'
  -fill '#8ae234' -stroke '#4e9a06' -draw 'rectangle 4,2 11,5' -fill '#2e3436' -stroke none
  -draw 'rectangle 4,8 5,9' -draw 'rectangle 7,8 8,9' -draw 'rectangle 10,8 11,9'
  -draw 'rectangle 4,11 5,12' -draw 'rectangle 7,11 8,12' -draw 'rectangle 10,11 11,12')
book=(-fill '#3465a4' -stroke '#1b3a66' -draw 'rectangle 2,1 12,14'
  -fill '#f3f3f3' -stroke none -draw 'rectangle 12,2 13,14' -fill '#729fcf' -draw 'rectangle 4,3 10,5')
folder=(-fill '#edd400' -stroke '#8f7a00' -draw 'path "M 1,3 L 6,3 L 7,5 L 14,5 L 14,13 L 1,13 Z"'
  -fill '#fce94f' -stroke none -draw 'rectangle 2,7 13,12')
minus=(-fill '#cc0000' -stroke '#7a0000' -draw 'circle 11,11 11,15' -fill white -stroke none
  -draw 'rectangle 9,10 13,11')
exclamation=(-fill '#f57900' -stroke '#8f3f00' -draw 'polygon 11,6 15,15 7,15' -fill white -stroke none
  -draw 'rectangle 10,9 11,12' -draw 'rectangle 10,14 11,14')

draw calculator.png 16x16 "${calculator[@]}"
draw book.png 16x16 "${book[@]}"
draw book__minus.png 16x16 "${book[@]}" "${minus[@]}"
draw book__exclamation.png 16x16 "${book[@]}" "${exclamation[@]}"
draw clear_folder.png 16x16 "${folder[@]}"
draw clear_folder__minus.png 16x16 "${folder[@]}" "${minus[@]}"
draw clear_folder__exclamation.png 16x16 "${folder[@]}" "${exclamation[@]}"

mkdir -p builtin
draw builtin/aaaaaaaaa.png 16x16 "${calculator[@]}"
# The window icon, drawn on a 32-unit grid; the desktop's menu icons (packaging/icons/) are the same
# drawing scaled to each size of the icon theme.
frame_icon=(-fill '#babdb6' -stroke '#555753' -strokewidth 2
  -draw 'roundrectangle 4,1 27,30 4,4' -fill '#8ae234' -stroke '#4e9a06' -strokewidth 1
  -draw 'rectangle 8,4 23,11' -fill '#2e3436' -stroke none -draw 'rectangle 8,15 11,18'
  -draw 'rectangle 14,15 17,18' -draw 'rectangle 20,15 23,18' -draw 'rectangle 8,21 11,24'
  -draw 'rectangle 14,21 17,24' -draw 'rectangle 20,21 23,26')
draw builtin/frameicon.png 32x32 "${frame_icon[@]}"
for size in 16 32 48 64 128 256; do
  mkdir -p "../packaging/icons/${size}x${size}"
  scale=$(awk "BEGIN { print $size / 32 }")
  draw "../packaging/icons/${size}x${size}/varnex-archiwum.png" "${size}x${size}" -affine "$scale,0,0,$scale,0,0" \
    "${frame_icon[@]}"
done
draw builtin/aboutlogo.png 200x64 -fill '#3465a4' -draw 'roundrectangle 0,0 199,63 10,10' \
  -fill '#babdb6' -stroke '#2e3436' -draw 'roundrectangle 12,10 47,53 4,4' \
  -fill '#8ae234' -stroke none -draw 'rectangle 17,15 42,25' \
  -fill white -font DejaVu-Sans-Bold -pointsize 20 -draw "text 58,30 'VARNEX'" \
  -font DejaVu-Sans -pointsize 15 -draw "text 58,50 'ARCHIWUM'"
