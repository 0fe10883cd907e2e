#!/usr/bin/env bash
# The progress window of the built program under a real X server, bare or under a window manager, in
# English or Chinese: F2 on the study screen opens it whole on the screen with its bars drawn, a screenshot
# of it goes to the artefacts folder, and Escape closes it again while the study screen stays.
# Arguments: the program, the fixture maker, the artefacts folder, en|zh, none|openbox.
set -euo pipefail
program=$1 fixture=$2 artifacts=$3 language=$4 manager=$5

# shellcheck source=../support/x11_common.sh
source "$(dirname "$0")/../support/x11_common.sh"
mkdir -p "$artifacts"
# The language comes from the learner's locale, nothing being stored yet.
export XDG_CONFIG_HOME="$work/config"
if [ "$language" = zh ]; then
    export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
    title='^学习进度 - study'
else
    title='^Progress - study'
fi

if [ "$manager" = openbox ]; then
    openbox >"$work/openbox.log" 2>&1 &
    wait_for 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' ||
        fail "openbox did not start"
fi

"$fixture" "$work/study.wrd" 600 45 || fail "the fixture set was not made"
"$program" "$work/study.wrd" >"$work/program.log" 2>&1 &
pid=$!
main=$(xdotool search --sync --onlyvisible --name '^QK Lexorad$' | head -n 1)

xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
xdotool key --clearmodifiers F2
wait_for '[ -n "$(visible "$title")" ]' ||
    fail "F2 opened no window titled '$title': $(cat "$work/program.log")"
progress=$(visible "$title")

eval "$(xdotool getwindowgeometry --shell "$progress")"
read -r screen_width screen_height < <(xdotool getdisplaygeometry)
[ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le "$screen_width" ] &&
    [ $((Y + HEIGHT)) -le "$screen_height" ] ||
    fail "the window at ${X},${Y} size ${WIDTH}x${HEIGHT} leaves the ${screen_width}x${screen_height} screen"
[ "$WIDTH" -ge 640 ] && [ "$HEIGHT" -ge 400 ] || fail "the window is only ${WIDTH}x${HEIGHT}"

# Bars of every colour, each far more of it than its square in a legend holds: overdue, forgotten,
# remembered (and falling due), remembered well (and learned).
shot="$artifacts/progress-window-$language-$manager.png"
pixels() { grep -i "#$1" "$work/colours" | awk -F: '{ sum += $1 } END { print sum + 0 }'; }
bars_drawn() {
    import -window "$progress" "$shot" 2>/dev/null &&
        convert "$shot" -format %c histogram:info:- >"$work/colours" &&
        for colour in E08A1E D9534F 4A86C8 3CA05A; do [ "$(pixels $colour)" -gt 1000 ] || return 1; done
}
wait_for bars_drawn || fail "bars missing in $shot: $(for c in E08A1E D9534F 4A86C8 3CA05A; do
    printf '#%s %s px  ' "$c" "$(pixels "$c")"
done)"

xdotool windowactivate --sync "$progress" 2>/dev/null || xdotool windowfocus --sync "$progress"
xdotool key --clearmodifiers Escape
wait_for '[ -z "$(visible "$title")" ]' || fail "Escape left the window open"
[ -n "$(visible '^QK Lexorad$')" ] || fail "the study screen went with it"
echo "progress window ($language, $manager) under X: ok, $shot"
