#!/bin/bash
# Draws the pictures of the desktop program (tree, tabs, menus, hourglass, About box) with
# ImageMagick. Each picture is drawn four times larger, then reduced, which smooths its edges.
# Run from anywhere: tools/dessine_images.sh; the PNG files land in resources/.
set -euo pipefail
cd "$(dirname "$0")/../resources"
mkdir -p images sablier

# icone FILE "MVG drawing on a 64 x 64 canvas" [size]
icone() {
    local taille=${3:-16}
    convert -size 64x64 xc:none -draw "$2" -filter Box -resize "${taille}x${taille}" \
        -define png:exclude-chunks=date,time -strip "PNG32:$1"
}

# A person: head and shoulders; $1 colour of the body, $2 colour of the head, $3 x offset, $4 scale 1.0
personne() {
    local c=$1 t=$2 dx=${3:-0}
    echo "fill $t stroke #00000055 stroke-width 2 circle $((32+dx)),19 $((32+dx)),7
          fill $c stroke #00000066 stroke-width 2 path 'M $((10+dx)),60 C $((10+dx)),36 $((54+dx)),36 $((54+dx)),60 Z'"
}

PEAU="#f4c9a0"

# 0 the school: a building with a pediment and a flag
icone images/image00.png "
  fill #dfe6ee stroke #4a5d73 stroke-width 3 rectangle 8,28 56,58
  fill #c0392b stroke #7b241c stroke-width 3 polygon 4,30 32,10 60,30
  fill #4a5d73 stroke none rectangle 14,34 20,52 rectangle 26,34 32,52 rectangle 38,34 44,52
  fill #4a5d73 rectangle 50,34 52,52
  fill #8a5a2b rectangle 28,46 36,58
  stroke #4a5d73 stroke-width 3 line 32,10 32,1
  fill #2e86de stroke none polygon 32,1 44,4 32,8"

# 1 a branch or a group: a folder
icone images/image01.png "
  fill #e0a526 stroke #9c6d0c stroke-width 3 path 'M 4,16 L 24,16 L 29,22 L 60,22 L 60,54 L 4,54 Z'
  fill #f6c94e stroke #9c6d0c stroke-width 3 path 'M 4,28 L 60,28 L 60,54 L 4,54 Z'"

# 2 a staff member titled M.: person with a tie
icone images/image02.png "$(personne '#2d5f9a' "$PEAU")
  fill #c0392b stroke none polygon 32,42 36,47 32,58 28,47"

# 3 another staff member
icone images/image03.png "$(personne '#8e44ad' "$PEAU")
  fill #f5d76e stroke none circle 32,47 32,44"

# 4 export: a sheet with a green arrow
icone images/image04.png "
  fill #ffffff stroke #5d6d7e stroke-width 3 path 'M 10,4 L 38,4 L 50,16 L 50,60 L 10,60 Z'
  fill #d5dbe1 stroke #5d6d7e stroke-width 2 polygon 38,4 38,16 50,16
  stroke #aab4be stroke-width 3 line 17,24 41,24 line 17,32 41,32 line 17,40 30,40
  fill #27ae60 stroke #1e7e46 stroke-width 2 polygon 30,42 46,42 46,34 62,48 46,62 46,54 30,54"

# 5 a class taught by a teacher: a small board with an orange frame
icone images/image05.png "
  fill #2f6f4f stroke #d68910 stroke-width 5 rectangle 6,12 58,46
  stroke #ffffff stroke-width 3 line 14,24 34,24 line 14,34 44,34
  stroke #d68910 stroke-width 5 line 18,48 12,60 line 46,48 52,60"

# 6 teachers: an open book
icone images/image06.png "
  fill #ffffff stroke #1f4e89 stroke-width 3 path 'M 32,16 C 24,10 12,10 4,14 L 4,54 C 12,50 24,50 32,56 Z'
  fill #ffffff stroke #1f4e89 stroke-width 3 path 'M 32,16 C 40,10 52,10 60,14 L 60,54 C 52,50 40,50 32,56 Z'
  stroke #7fa7d9 stroke-width 2 line 10,24 26,24 line 10,32 26,32 line 10,40 26,40 line 38,24 54,24 line 38,32 54,32 line 38,40 54,40"

# 7 administrative staff: a briefcase
icone images/image07.png "
  fill none stroke #6e4b2a stroke-width 4 roundrectangle 24,8 40,20 3,3
  fill #a9713d stroke #6e4b2a stroke-width 3 roundrectangle 4,18 60,58 6,6
  stroke #6e4b2a stroke-width 3 line 4,34 60,34
  fill #f1c40f stroke #6e4b2a stroke-width 2 rectangle 28,30 36,40"

# 8 students: two young people
icone images/image08.png "
  fill $PEAU stroke #00000055 stroke-width 2 circle 22,18 22,8
  fill #3d9be9 stroke #00000066 stroke-width 2 path 'M 4,58 C 4,34 40,34 40,58 Z'
  fill $PEAU stroke #00000055 stroke-width 2 circle 44,24 44,15
  fill #f39c12 stroke #00000066 stroke-width 2 path 'M 26,62 C 26,40 62,40 62,62 Z'"

# 9 the first-names page: an accented letter on a tile
convert -size 64x64 xc:none -draw "fill #eaf2fb stroke #2e86de stroke-width 3 roundrectangle 3,3 61,61 10,10" \
  -font DejaVu-Sans-Bold -pointsize 46 -fill '#1f4e89' -gravity center -annotate +0+2 'é' \
  -filter Box -resize 16x16 -define png:exclude-chunks=date,time -strip PNG32:images/image09.png

# 10 a class (division): a blackboard
icone images/image10.png "
  fill #2f6f4f stroke #8a5a2b stroke-width 5 rectangle 4,8 60,46
  stroke #ffffff stroke-width 3 line 12,20 30,20 line 12,30 40,30
  fill #ffffff stroke none rectangle 44,38 52,42
  stroke #8a5a2b stroke-width 5 line 16,48 10,62 line 48,48 54,62"

# 11 a student titled M.
icone images/image11.png "$(personne '#3d9be9' "$PEAU")"

# 12 another student
icone images/image12.png "$(personne '#ec6f8e' "$PEAU")"

# 13 add: a green disc with a plus
icone images/image13.png "
  fill #2ecc71 stroke #1e8449 stroke-width 3 circle 32,32 32,4
  fill #ffffff stroke none rectangle 28,15 36,49 rectangle 15,28 49,36"

# 14 modify: a pencil
icone images/image14.png "
  fill #f5b041 stroke #935116 stroke-width 3 polygon 44,6 58,20 22,56 8,42
  fill #f8d7a8 stroke #935116 stroke-width 3 polygon 8,42 22,56 4,60
  fill #e74c3c stroke #935116 stroke-width 3 polygon 44,6 58,20 52,26 38,12"

# 15 delete: a red disc with a cross
icone images/image15.png "
  fill #e74c3c stroke #a93226 stroke-width 3 circle 32,32 32,4
  stroke #ffffff stroke-width 8 line 21,21 43,43 line 43,21 21,43"

# 16 inter-class groups: three overlapping rings
icone images/image16.png "
  fill #e74c3c80 stroke #a93226 stroke-width 3 circle 22,24 22,6
  fill #3498db80 stroke #21618c stroke-width 3 circle 42,24 42,6
  fill #2ecc7180 stroke #1e8449 stroke-width 3 circle 32,42 32,24"

# 17 comments: a speech bubble with lines
icone images/image17.png "
  fill #fdfefe stroke #2e86de stroke-width 3 path 'M 6,8 L 58,8 L 58,44 L 26,44 L 12,58 L 14,44 L 6,44 Z'
  stroke #2e86de stroke-width 3 line 14,18 50,18 line 14,26 50,26 line 14,34 38,34"

# Menu pictures: 0 load, 1 the help menu, 2 about, 3 quit
icone images/menu0.png "
  fill #e0a526 stroke #9c6d0c stroke-width 3 path 'M 4,14 L 22,14 L 27,20 L 52,20 L 52,30 L 4,30 Z'
  fill #f6c94e stroke #9c6d0c stroke-width 3 path 'M 4,56 L 12,28 L 62,28 L 54,56 Z'
  fill #27ae60 stroke #1e7e46 stroke-width 2 polygon 26,2 38,2 38,12 46,12 32,24 18,12 26,12"
convert -size 64x64 xc:none -draw "fill #2e86de stroke #1b4f72 stroke-width 3 circle 32,32 32,4" \
  -font DejaVu-Sans-Bold -pointsize 44 -fill '#ffffff' -gravity center -annotate +0+1 '?' \
  -filter Box -resize 16x16 -define png:exclude-chunks=date,time -strip PNG32:images/menu1.png
icone images/menu2.png "
  fill #2e86de stroke #1b4f72 stroke-width 3 circle 32,32 32,4
  fill #ffffff stroke none circle 32,18 32,13 rectangle 27,27 37,50"
icone images/menu3.png "
  fill #e74c3c stroke #a93226 stroke-width 3 circle 32,32 32,4
  fill none stroke #ffffff stroke-width 6 path 'M 22,22 A 15,15 0 1 0 42,22'
  stroke #ffffff stroke-width 6 line 32,13 32,32"

# The product picture of the About box and of the window: a users tree on a blue tile, drawn on
# a 384 x 384 canvas (resources/icones/fr.zelmor.Tirolan.svg is the same drawing).
produit() {
    local fichier=$1 taille=$2
    convert -size 384x384 xc:none \
      -draw "fill #1f4e89 roundrectangle 8,8 376,376 64,64" \
      \( -size 384x384 gradient:'#4f9be8'-'#1f4e89' \) -compose SrcIn -composite -compose Over \
      -draw "stroke #ffffff stroke-width 14 fill none path 'M 192,110 L 192,170 M 96,170 L 288,170 M 96,170 L 96,230 M 192,170 L 192,230 M 288,170 L 288,230'" \
      -draw "fill #ffffff stroke none roundrectangle 142,50 242,120 18,18" \
      -draw "fill #f6c94e stroke none roundrectangle 56,226 136,286 14,14 fill #7fe0a0 roundrectangle 152,226 232,286 14,14 fill #ffb3c6 roundrectangle 248,226 328,286 14,14" \
      -draw "fill #1f4e89 stroke none circle 192,74 192,64 path 'M 170,112 C 170,88 214,88 214,112 Z'" \
      -filter Box -resize "${taille}x${taille}" -define png:exclude-chunks=date,time -strip "PNG32:$fichier"
}
produit images/produit.png 96
# The desktop icons of the installed program, one per size of the hicolor theme.
mkdir -p icones
for t in 16 22 24 32 48 64 128 256; do
    produit "icones/fr.zelmor.Tirolan-$t.png" "$t"
done

# The hourglass frames: the sand runs down in six steps, then the glass turns over in two.
VERRE="path 'M 24,12 L 72,12 C 72,36 54,44 50,48 C 54,52 72,60 72,84 L 24,84 C 24,60 42,52 46,48 C 42,44 24,36 24,12 Z'"
sablier() {
    local fichier=$1 haut=$2 bas=$3 angle=$4 filet=$5
    # haut: top of the sand left in the upper bulb; bas: top of the sand in the lower bulb
    convert -size 96x96 xc:none \
      \( -size 96x96 xc:none -draw "fill #e6b450 stroke none rectangle 0,$haut 96,48 rectangle 0,$bas 96,96 $filet" \
         \( -size 96x96 xc:none -draw "fill #ffffff $VERRE" \) -compose DstIn -composite \) -compose Over -composite \
      -draw "fill #d6e6f560 stroke #5b7fa6 stroke-width 3 $VERRE
             fill #8a5a2b stroke #5d3a1a stroke-width 2 roundrectangle 16,5 80,13 3,3 roundrectangle 16,83 80,91 3,3" \
      -background none -distort SRT "0.8 $angle" \
      -filter Box -resize 24x24 -define png:exclude-chunks=date,time -strip "PNG32:$fichier"
}
for n in 1 2 3 4 5 6; do
    p=$((n - 1))                      # fifths of the sand gone down
    haut=$((22 + p * 26 / 5))
    bas=$((84 - p * 28 / 5))
    filet=""
    if [ "$p" -gt 0 ] && [ "$p" -lt 5 ]; then filet="rectangle 47,48 49,$bas"; fi
    sablier "sablier/sablier$n.png" "$haut" "$bas" 0 "$filet"
done
sablier sablier/sablier7.png 48 56 60 ""
sablier sablier/sablier8.png 48 56 120 ""
