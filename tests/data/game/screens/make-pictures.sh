#!/usr/bin/env bash
# Makes the placeholder pictures of the screen fixtures (ImageMagick). Each is
# a flat colour with its name written on it, so screenshots show what is where.
set -euo pipefail
cd "$(dirname "$0")"
pic() { # name width height colour [label]
  convert -size "$2x$3" "xc:$4" -fill white -gravity center -pointsize 16 \
    -annotate 0 "${5:-}" -strip "$1"
}
pic shouye-beijingld.png 480 800 '#1a2a4a' 'LOADING'
pic shouye-beijing2.png 480 200 '#24406e'
pic ziyuan-wenzi.png 300 50 '#345' 'loading the game'
pic ziyuan-loading1.png 320 30 '#222'
pic ziyuan-loading2.png 27 14 '#3c9'
pic loadLayer_lading.png 64 64 '#fc3' 'wait'
pic ziyuanjiazai.jpg 480 800 '#334' 'BATTLE LOADING'
pic title_bg.png 480 800 '#102040' 'TITLE'
pic title_plane.png 200 100 '#468' 'plane'
pic title_glow.png 200 100 '#8ac' 'glow'
pic btn_start.png 200 56 '#2a6' 'START'
pic btn_boss.png 200 56 '#a62' 'BOSS'
pic btn_strength.png 150 56 '#26a' 'STRENGTH'
pic btn_achievement.png 150 56 '#62a' 'ACHIEVE'
pic btn_sound.png 64 64 '#555' 'snd'
pic btn_more.png 64 64 '#555' 'more'
pic btn_back.png 120 50 '#844' 'BACK'
pic btn_skip.png 120 50 '#484' 'SKIP'
pic btn_claim.png 200 56 '#c80' 'CLAIM'
pic btn_music.png 200 56 '#268' 'MUSIC'
pic btn_effect.png 200 56 '#268' 'EFFECT'
pic btn_about.png 200 56 '#286' 'ABOUT'
pic btn_help.png 200 56 '#286' 'HELP'
pic btn_close.png 200 56 '#844' 'CLOSE'
pic sound_on.png 40 40 '#3f3' 'ON'
pic forbid.png 60 60 '#f33' 'OFF'
pic panel.png 480 800 '#203040' ''
pic text_about.png 400 300 '#304050' 'ABOUT TEXT'
pic text_help.png 400 300 '#305040' 'HELP TEXT'
pic sign_bg.png 480 800 '#402030' 'SIGN IN'
for d in 1 2 3 4 5 6 7; do pic "sign_day$d.png" 100 100 '#a55' "DAY $d"; done
pic UI_meiridenglu_yilingqu.png 100 100 '#5a5' 'TAKEN'
pic achievement_bg.png 480 800 '#302040' 'ACHIEVEMENTS'
pic UI_guanghuichengjiu_neirongtiao.png 460 90 '#446'
pic UI_guanghuichengjiu_dacheng.png 60 60 '#3a3' 'done'
pic lingqu.png 60 30 '#c80' 'claim'
pic lingqu2.png 60 30 '#a60' 'claim'
pic story_bg1.png 480 800 '#001020' 'STORY'
pic story_bg2.png 480 800 '#102030' 'STORY 2'
pic story_text1.png 400 60 '#234' 'caption one'
pic story_text2.png 400 60 '#234' 'caption two'
pic feichuan_1.png 80 40 '#999' 'ship'
pic feichuan_2.png 80 40 '#bbb' 'ship'
for d in 1 2 3 4; do
  pic "flash_picture$d.png" 220 180 '#357' "PICTURE $d"
  pic "flash_text$d.png" 220 40 '#246' "text $d"
done
pic logo.png 300 150 '#c33' 'LOGO'
pic logo_text.png 300 50 '#933' 'logo text'
pic dot.png 8 8 '#fff'
