# shellcheck shell=bash
# Conditions are passed in single quotes and expanded by wait_for, with the variables set for them:
# shellcheck disable=SC2016
# work, cli and computers come from two_computers.sh:
# shellcheck disable=SC2154
#
# A day of study on two computers that do not meet: the desktop in the morning, the laptop on the way, the
# desktop again in the evening with new items, some of them answering items the laptop answered before.
# Sourced by the scripts that then bring the two computers together with a synchroniser; check_day_kept
# tells whether every item and every answer of the day came through on both.

# word01..word07: Forgot on the desktop, then Remembered on the laptop, which stands.
# word08..word10: Remembered on the laptop, then GoodRemembered on the desktop, which stands.
# word11..word27: Remembered on the desktop only. word28..word40: untouched. new1..new5: the desktop's.
day_items=40
day_answers=$((7 + 10 + 20))

offline_day() {
    step "the desktop in the morning: Forgot seven times"
    open_set desktop
    answers desktop 7 alt+f
    close_set desktop

    step "the laptop: Remembered ten times"
    open_set laptop
    answers laptop 10 alt+r
    close_set laptop
    export_on laptop >"$work/laptop.txt"
    [ "$(stages_of "$work/laptop.txt" 1 10)" = 1 ] || fail "the laptop's answers did not move word01..word10 to stage 1"

    step "the desktop in the evening: five new items, GoodRemembered three times, Remembered 17 times"
    for n in 1 2 3 4 5; do printf 'new%s\tnew question %s\tnew answer %s\n' "$n" "$n" "$n"; done >"$work/new.txt"
    [ "$(on desktop "$cli" import "$(set_on desktop)" "$work/new.txt")" = 5 ] || fail "the desktop took no new items"
    open_set desktop
    answers desktop 3 alt+g
    answers desktop 17 alt+r
    close_set desktop
    export_on desktop >"$work/desktop.txt"
    planned() { fail "the desktop's answers did not fall on $1 as planned: $(stages_in "$work/desktop.txt")"; }
    [ "$(stages_of "$work/desktop.txt" 1 7)" = 0 ] || planned word01..word07
    [ "$(stages_of "$work/desktop.txt" 8 10)" = 12 ] || planned word08..word10
    [ "$(stages_of "$work/desktop.txt" 11 27)" = 1 ] || planned word11..word27

    # Each item as the computer that changed it last left it.
    {
        grep -E '^word0[1-7]'$'\t' "$work/laptop.txt"
        grep -vE '^word0[1-7]'$'\t' "$work/desktop.txt"
    } | LC_ALL=C sort >"$work/expected.txt"
    [ "$(wc -l <"$work/expected.txt")" = $((day_items + 5)) ] || fail "the expected set is not whole"
}

check_day_kept() {
    local computer
    for computer in "${computers[@]}"; do
        expect_set "$computer" "$work/expected.txt"
        expect_no_conflict_copies "$computer"
        expect_reviews_today "$computer" "$day_answers"
    done
}
