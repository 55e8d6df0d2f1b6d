#!/bin/sh
# Draws the pictures of the UI showcase (ImageMagick). Run from this folder.
set -e
convert -size 400x300 xc:none -fill '#dfeefa' -stroke '#3a6ea5' -strokewidth 6 \
    -draw 'roundrectangle 3,3 396,296 30,30' -depth 8 PNG32:panel.png
convert -size 200x80 xc:none -fill '#e8463c' -stroke '#9c1f17' -strokewidth 4 \
    -draw 'roundrectangle 2,2 197,77 24,24' -depth 8 PNG32:button_normal.png
convert -size 200x80 xc:none -fill '#b8302a' -stroke '#6e130e' -strokewidth 4 \
    -draw 'roundrectangle 2,2 197,77 24,24' -depth 8 PNG32:button_pressed.png
convert -size 200x80 xc:none -fill '#9a9a9a' -stroke '#5a5a5a' -strokewidth 4 \
    -draw 'roundrectangle 2,2 197,77 24,24' -depth 8 PNG32:button_disabled.png
convert -size 400x30 xc:none -fill '#303848' -draw 'roundrectangle 0,0 399,29 12,12' -depth 8 PNG32:bar_bg.png
convert -size 400x30 gradient:'#7be36b'-'#2f9e3a' -rotate 90 -resize 400x30! -alpha set \
    \( -size 400x30 xc:none -fill white -draw 'roundrectangle 0,0 399,29 12,12' \) \
    -compose DstIn -composite -depth 8 PNG32:bar.png
convert -size 120x120 xc:none -fill white -stroke '#d0d0d0' -strokewidth 4 -draw 'circle 60,60 60,4' \
    -stroke none -fill '#e8463c' -draw 'rectangle 48,22 72,98' -draw 'rectangle 22,48 98,72' -depth 8 PNG32:cross.png
