#!/usr/bin/env bash
# The installed program used as a learner uses it, with real keys, mouse clicks and clipboard under an X server
# of its own: a new study set made through the menu, lists imported through the input window (pasted and
# opened from the shipped sample lists), study in the free method and in method A with every item heard,
# search, re-write, a new stage table, the interface language switched to Chinese and the program started
# again in it. After every step the files on disk are read back with the companion, and compared byte by byte
# where nothing may have changed them.
# Arguments: cmake, the build folder, the program folder relative to the install prefix, the artefacts folder.
# Conditions for wait_for are single-quoted on purpose: it expands them each time it polls.
# shellcheck disable=SC2016
set -euo pipefail
cmake=$1
build=$2
program_dir=$3
artifacts=$4

work=$(mktemp -d)
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/e2e/e2e_common.sh
source "$here/e2e_common.sh"
trap cleanup EXIT
mkdir -p "$artifacts"

install_build "$cmake" "$build" "$program_dir"
isolate_session

set_folder="$work/My Words"
mkdir -p "$set_folder"
set="$set_folder/english.wrd"
stages="$set_folder/english.stg"
settings="$set_folder/english.cfg"
"$cli" create "$work/reference.wrd" >/dev/null # the 13 default stages, as the companion writes them

# Fields 1 to 3 (spelling, question, answer) of the stored items, sorted.
stored_texts() { export_of "$set" | cut -f 1-3 | LC_ALL=C sort; }
# The line number of an item in the stored order, which is the order of next review.
line_of() { export_of "$set" | cut -f 1 | grep -nxF -- "$1" | cut -d: -f1; }
field_of() { export_of "$set" | awk -F '\t' -v s="$1" -v f="$2" '$1 == s { print $f }'; }
# Whether the item comes after every other item of stage 0, as an item does that was just answered Forgot.
last_of_stage_0() {
    [ "$(export_of "$set" | awk -F '\t' '$NF == 0 { last = $1 } END { print last }')" = "$1" ]
}

# ---------------------------------------------------------------------------------------------------------
step "1. a new study set through the menu"
start_program "$work/speech-1"
wait_main
expect_message 'Easy start up' "the startup tip"
expect_message 'open an old user data file or create a new one' "the message that no study set is open"
open_popup "$main" F10
popup_keys r
dialog=$(wait_window '^Create User Data Files' "the create dialog")
keys "$dialog" Home shift+End
type_text "$dialog" "$set"
keys "$dialog" Return
wait_gone "$dialog" "the create dialog"
expect_message 'Easy start up' "the startup tip after creating a set"
wait_main
wait_for '[ -s "$settings" ]' || fail "no settings file"
[ "$(size_of "$set")" = 4 ] || fail "the record file of a new set has $(size_of "$set") bytes, not a count of 0"
[ "$(stat_of "$set" total)" = 0 ] || fail "the new set holds items"
[ "$(size_of "$stages")" = 108 ] || fail "the stage file has $(size_of "$stages") bytes, not 13 stages"
cmp -s "$stages" "$work/reference.stg" || fail "the new stage file differs from the 13 default stages"
[ "$(size_of "$settings")" = 44 ] || fail "the settings file has $(size_of "$settings") bytes"
screenshot 1-new-set

# ---------------------------------------------------------------------------------------------------------
step "2. lists imported through the input window: pasted, and opened from the sample lists"
cat >"$work/fruit.txt" <<'EOF'
apple	A round fruit that grows on trees	苹果
banana	A long yellow fruit	香蕉
cherry	A small round red fruit with a stone	樱桃
grape	A small fruit that grows in bunches	葡萄
lemon	A sour yellow fruit	柠檬
mango	A sweet tropical fruit	芒果
orange	A round fruit and its colour	橙子
peach	A soft fruit with a furry skin	桃子
pear	A fruit narrow at the top	梨
pineapple	A tropical fruit with a rough skin	菠萝
plum	A small purple fruit	李子
strawberry	A small red fruit with seeds outside	草莓
watermelon	A large green fruit, red inside	西瓜
carrot	An orange root vegetable	胡萝卜
potato	A vegetable that grows under the ground	土豆
tomato	A soft red vegetable	西红柿
onion	A vegetable that makes you cry	洋葱
garlic	A strong-smelling plant used in cooking	大蒜
cabbage	A vegetable with thick green leaves	卷心菜
pepper	A hot or sweet vegetable	辣椒
spinach	A vegetable with dark green leaves	菠菜
celery	A vegetable with long pale stems	芹菜
lettuce	The leaves of a salad	生菜
pumpkin	A large orange vegetable	南瓜
cucumber	A long green vegetable	黄瓜
EOF
keys "$main" alt+i
input=$(wait_window '^Input Words' "the input window")
input_title=$(window_name "$input")
wait_for '[ -z "$(main_window)" ]' || fail "the study screen stayed up beside the input window"
xclip -selection clipboard -i "$work/fruit.txt" >/dev/null 2>&1
click "$input" 300 110
keys "$input" ctrl+v
screenshot 2-input-window
keys "$input" alt+s
# The words limit starts at 20: the first 20 lines become items, the rest are dropped.
wait_for '[ "$(stat_of "$set" total)" = 20 ]' ||
    fail "the record file does not hold the 20 pasted items: $(stat_of "$set" total)"
head -n 20 "$work/fruit.txt" | LC_ALL=C sort | diff - <(stored_texts) >/dev/null ||
    fail "the stored items differ from the pasted lines: $(head -n 20 "$work/fruit.txt" | LC_ALL=C sort | diff - <(stored_texts))"

sample="$program_folder/Dictionary/common-words-300.txt"
[ -s "$sample" ] || fail "no sample list $sample"
keys "$input" alt+o
dialog=$(wait_window '^Open' "the open dialog")
type_text "$dialog" "$sample"
keys "$dialog" Return
wait_gone "$dialog" "the open dialog"
keys "$input" alt+s
wait_for '[ "$(stat_of "$set" total)" = 40 ]' ||
    fail "the record file does not hold 20 items of the sample list more: $(stat_of "$set" total)"
{ head -n 20 "$work/fruit.txt"; head -n 20 "$sample"; } | LC_ALL=C sort | diff - <(stored_texts) >/dev/null ||
    fail "the stored items are not the pasted ones and the first 20 of the sample list"
[ "$(stat_of "$set" stage0)" = 40 ] || fail "new items are not in stage 0"
keys "$input" alt+x
wait_gone "$input" "the input window"
wait_main

# ---------------------------------------------------------------------------------------------------------
step "3a. study in the free method: Remembered, Forgot, GoodRemembered; No keeps an item"
mapfile -t front < <(export_of "$set" | cut -f 1 | head -n 3)
keys "$main" alt+r
keys "$main" alt+f
keys "$main" alt+g
box=$(wait_window '^Confirmation' "the confirmation of GoodRemembered")
keys "$box" alt+y
wait_gone "$box" "the confirmation of GoodRemembered"
keys "$main" alt+d
box=$(wait_window '^Confirmation' "the confirmation of Delete It")
keys "$box" Return # No is the default
wait_gone "$box" "the confirmation of Delete It"
keys "$main" alt+a
wait_for '[ "$(stat_of "$set" stage12)" = 1 ]' || fail "the answers were not saved: $("$cli" stats "$set" | tr '\n' ' ')"
[ "$(stat_of "$set" total)" = 40 ] || fail "Delete It answered No removed an item"
[ "$(field_of "${front[0]}" 5)" = 1 ] || fail "Remembered did not move ${front[0]} to stage 1"
last_of_stage_0 "${front[1]}" || fail "Forgot did not put ${front[1]} back behind the other items of stage 0"
[ "$(field_of "${front[2]}" 5)" = 12 ] || fail "GoodRemembered did not move ${front[2]} to the last stage"
[ "$(stat_of "$set" stage1)" = 1 ] && [ "$(stat_of "$set" stage0)" = 38 ] ||
    fail "stage counts after the answers: $("$cli" stats "$set" | tr '\n' ' ')"

step "3b. method A: every item heard, then spelling, then meaning, then Forgot"
IFS=$'\t' read -r a_spelling _ a_answer _ < <(export_of "$set" | head -n 1)
heard=$(utterances)
keys "$main" ctrl+a
expect_spoken "$heard" "the item on choosing method A"
heard=$(utterances)
keys "$main" alt+f
expect_spoken "$heard" "the item at the first step of method A"
keys "$main" alt+f
[ "$(memo_text spelling_memo_point)" = "$a_spelling" ] || fail "method A did not show the spelling $a_spelling"
keys "$main" alt+f
[ "$(memo_text answer_memo_point)" = "$a_answer" ] || fail "method A did not show the answer $a_answer"
screenshot 3-method-a
heard=$(utterances)
keys "$main" alt+f
expect_spoken "$heard" "the next item after Forgot in method A"
keys "$main" Escape
keys "$main" alt+a
wait_for 'last_of_stage_0 "$a_spelling"' || fail "Forgot in method A did not reach the record file for $a_spelling"
[ "$(stat_of "$set" total)" = 40 ] || fail "method A changed the number of items"

# ---------------------------------------------------------------------------------------------------------
step "4. search by a piece of a word, then re-write the front item"
# Items imported within one millisecond share their next time, and the last of them comes first: the searched
# item is one that is not at the front.
if [ "$(line_of pineapple)" -gt 1 ]; then
    target=pineapple key=NEAPP meaning=菠萝
else
    target=lemon key=LEMO meaning=柠檬
fi
[ "$(export_of "$set" | cut -f 1 | grep -ci -- "$key")" = 1 ] || fail "the search key must fit one item"
[ "$(line_of "$target")" -gt 1 ] || fail "the searched item must not be at the front"
# shellcheck disable=SC2046
click_design $(spelling_memo_point)
keys "$main" ctrl+End shift+ctrl+Home
type_text "$main" "$key"
keys "$main" alt+c
wait_for '[ "$(memo_text spelling_memo_point)" = "$target" ]' 30 || fail "the search did not show $target"
[ "$(memo_text answer_memo_point)" = "$meaning" ] || fail "the search did not show the meaning of $target"
screenshot 4-search
# The button now reads Continue and has no access key any more; it brings back the front item.
click_design 31 525
IFS=$'\t' read -r r_spelling r_question _ < <(export_of "$set" | head -n 1)
keys "$main" alt+e alt+m
wait_for '[ "$(memo_text spelling_memo_point)" = "$r_spelling" ]' 30 ||
    fail "after Continue, ShowSpell did not show the front item $r_spelling"
# shellcheck disable=SC2046
click_design $(answer_memo_point)
keys "$main" ctrl+End shift+ctrl+Home
type_text "$main" "a corrected answer"
keys "$main" alt+w
box=$(wait_window '^Confirmation' "the confirmation of Re-Write")
keys "$box" alt+y
wait_gone "$box" "the confirmation of Re-Write"
keys "$main" alt+a
wait_for 'export_of "$set" | grep -q "a corrected answer"' || fail "the re-written answer is not in the record file"
IFS=$'\t' read -r spelling question answer _ stage < <(export_of "$set" | head -n 1)
[ "$spelling|$question|$answer|$stage" = "$r_spelling|$r_question|a corrected answer|0" ] ||
    fail "the re-written item reads '$spelling|$question|$answer|$stage'"
[ "$(export_of "$set" | cut -f 1 | grep -cxF -- "$r_spelling")" = 1 ] || fail "the re-written item is stored twice"
[ "$(stat_of "$set" total)" = 40 ] || fail "Re-Write changed the number of items"

# ---------------------------------------------------------------------------------------------------------
step "5. a new stage table through the stage editor"
open_popup "$main" F10
popup_keys t m
editor=$(wait_window '^Reminder Cycles management' "the stage editor")
click "$editor" 70 100
# The first stage becomes 10 seconds and a 14th of 30 years is added.
keys "$editor" ctrl+Home shift+End
type_text "$editor" "1899-12-30 00:00:10"
keys "$editor" ctrl+End Return
type_text "$editor" "1929-12-30 00:00:00"
keys "$editor" alt+s
wait_for '[ "$(size_of "$stages")" = 116 ]' || fail "the stage file has $(size_of "$stages") bytes, not 14 stages"
screenshot 5-stage-editor
[ "$(od -An -tu4 -N4 "$stages" | tr -d ' ')" = 14 ] || fail "the stage file does not count 14 stages"
expected_days="0.000115740740740741 0.003472222222222222 0.020833333333333332 0.333333333333333 1 3 6 31 182 365 1095 3652 7304 10957"
od -An -tf8 -j4 "$stages" | tr -s ' \n' '\n' | grep . | paste -sd ' ' |
    awk -v expected="$expected_days" '{
        n = split(expected, e, " ")
        if (NF != n) exit 1
        for (i = 1; i <= n; ++i) { d = $i - e[i]; if (d < 0) d = -d; if (d > 1e-9) exit 1 }
    }' || fail "the stage file holds $(od -An -tf8 -j4 "$stages" | tr -s ' \n' ' ')"
cp "$stages" "$work/stages.edited"
keys "$editor" alt+c
wait_gone "$editor" "the stage editor"

# ---------------------------------------------------------------------------------------------------------
step "6a. the interface language switched to Chinese; an answer left for the close to save"
stage1_before=$(stat_of "$set" stage1)
keys "$main" alt+r
open_popup "$main" F10
# Change Locale has no access key: it is the eighth item of Settings.
popup_keys t Down Down Down Down Down Down Down Return
wait_for '! popup_open' || fail "the menu did not close"
choices="$XDG_CONFIG_HOME/QKLexorad/Locales.ini"
# The language box has the focus; F4 opens its list, whose first entry is Simplified Chinese. Opening the
# list is no choice yet.
keys "$main" F4
wait_for 'popup_open || [ -e "$choices" ]' || fail "F4 opened no list"
[ ! -e "$choices" ] || fail "opening the language list stored a choice by itself: $(cat "$choices")"
popup_keys Home Return
expect_message 'close this application and re-open it' "the request to start again"
wait_for '[ -s "$choices" ]' || fail "the language choice was not stored"
# The choice is keyed by the program's full path (percent-encoded, perhaps more than once).
url_decode() {
    local text=$1 previous=
    while [ "$text" != "$previous" ]; do
        previous=$text
        text=$(printf '%b' "${text//%/\\x}")
    done
    printf '%s' "$text"
}
stored=$(grep -v '^\[' "$choices" | grep . || true)
[ "$(echo "$stored" | wc -l)" = 1 ] && [ "${stored##*=}" = CHS ] || fail "the stored choices read '$stored'"
[ "$(url_decode "${stored%=*}")" = "$(realpath "$program")" ] || fail "the choice is not stored for $program: '$stored'"

step "6b. closed: the last answer, the stage table and the shown tip are on disk"
open_popup "$main" F10
popup_keys x
wait_exit "Exit from the menu"
[ "$(stat_of "$set" stage1)" = $((stage1_before + 1)) ] || fail "closing did not save the last answer"
[ "$(stat_of "$set" total)" = 40 ] || fail "the record file holds $(stat_of "$set" total) items after closing"
cmp -s "$stages" "$work/stages.edited" || fail "closing changed the stage file"
[ "$(od -An -tu4 -N4 "$settings" | tr -d ' ')" = 0 ] || fail "the startup tip is still due after it was shown"
for file in "$set" "$stages" "$settings" "$choices"; do cp "$file" "$file.closed"; done

step "6c. started again: the interface is Chinese"
start_program "$work/speech-2" "$set"
wait_main
keys "$main" alt+i
input=$(wait_window ' — QK Lexorad$' "the input window in Chinese")
chinese_title=$(window_name "$input")
screenshot 6c-chinese-input-window
[ "$chinese_title" != "$input_title" ] || fail "the input window is still titled '$chinese_title'"
printf '%s' "${chinese_title%% — *}" | grep -qP '[^\x00-\x7F]' ||
    fail "the input window's title '$chinese_title' is not Chinese"
keys "$input" alt+x
wait_gone "$input" "the input window"
wait_main
keys "$main" alt+g
box=$(wait_window ' — QK Lexorad$' "the confirmation in Chinese")
text=$(message_text "$box")
printf '%s' "$text" | grep -qP '[^\x00-\x7F]' && ! printf '%s' "$text" | grep -q 'Are You Sure' ||
    fail "the confirmation reads '$text'"
keys "$box" Return # No
wait_gone "$box" "the confirmation in Chinese"
screenshot 6c-chinese-study-screen

step "7. closed again: a session without answers leaves the files as they were"
open_popup "$main" F10
popup_keys x
wait_exit "Exit from the Chinese menu"
cmp -s "$set" "$set.closed" || fail "a session without answers changed the record file"
cmp -s "$stages" "$stages.closed" || fail "a session without answers changed the stage file"
[ "$(size_of "$settings")" = 44 ] || fail "the settings file has $(size_of "$settings") bytes"
cmp -s "$choices" "$choices.closed" || fail "the stored language choice changed: $(cat "$choices")"
echo "learner session: ok"
