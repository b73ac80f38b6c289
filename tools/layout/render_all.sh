#!/bin/sh
# Renders the ten game layouts to PNG at one window size, as the game shows them: the pages
# over the background with the top bar, the pop-ups over the background.
#   tools/layout/render_all.sh [BUILD_DIR] [WxH] [OUT_DIR] [--tags]
set -e
build=${1:-build}
size=${2:-640x960}
out=${3:-out/layouts-$size}
tags=$4
tool="$build/tools/layout/lumerath_layout"
mkdir -p "$out"
for name in XuanZheDaoJu XianShiBiSai TuiJian; do
  "$tool" render "assets/$name.zvui" --size "$size" --background DiTu.png \
    --with assets/DanDuAnNiu.zvui $tags --out "$out/$name.png"
done
for name in XiTongSheZhi YouXiBangZhu GouMaiJinBi YouXiJieShu YouXiZhong DengRuNiChen DanDuAnNiu; do
  "$tool" render "assets/$name.zvui" --size "$size" --background DiTu.png $tags \
    --out "$out/$name.png"
done
echo "$out"
