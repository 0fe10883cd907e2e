# shellcheck shell=bash
# Conditions are passed in single quotes and expanded by wait_for, with the variables set for them:
# shellcheck disable=SC2016,SC2034
#
# One learner with two computers, a laptop and a desktop, on this one machine. Each computer is a UTS and
# mount namespace of its own, held open by a sleeping process: its own host name, its own machine id (a file
# of random hex digits mounted over the machine's), its own home folder and its own X display with openbox.
# Whatever runs "on" a computer enters its namespaces; the program, the companion and the synchronisers all
# run that way, so the program takes each computer for the one it is.
#
# Sourced by the scripts of tests/sync after setting `work` (a fresh folder) and `artifacts`; builds on the
# window helpers of tests/e2e, which act on the display and program of the computer chosen with `at`.

: "${work:?the sourcing script sets work}"
sync_tests=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/e2e/e2e_common.sh
source "$sync_tests/../e2e/e2e_common.sh"

computers=(laptop desktop)
declare -A sleeper=() display=() background=() running=() main_of=()
current=
set_name=english

# CTest counts this status as a skip; anything the harness cannot have is one, never a pass.
skip() {
    echo "SKIPPED: $*"
    exit 77
}

require_namespaces() {
    [ "$(id -u)" = 0 ] || skip "two computers need namespaces, and so root"
    unshare --uts --mount true 2>/dev/null || skip "unshare --uts --mount is not allowed here"
    [ -e /etc/machine-id ] || skip "no /etc/machine-id to give each computer one of its own"
}

home_of() { echo "$work/$1/home"; }
# The synced folder, at home on each computer.
folder_of() { echo "$work/$1/home/My Words"; }
set_on() { echo "$(folder_of "$1")/$set_name.wrd"; }

computer_env() {
    local home
    home=$(home_of "$1")
    computer_vars=(HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share"
        XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$work/$1/runtime" DISPLAY="${display[$1]:-}"
        QKLEXORAD_SPEECH_DIR="$work/$1/speech")
}

# on COMPUTER COMMAND...: runs the command there and waits for it.
on() {
    local computer=$1 computer_vars
    shift
    computer_env "$computer"
    nsenter --target "${sleeper[$computer]}" --uts --mount -- env "${computer_vars[@]}" "$@"
}

# start_on COMPUTER LOG COMMAND...: the command runs there in the background, its output appended to LOG;
# `started` is its process id (nsenter and env replace themselves by it).
start_on() {
    local computer=$1 log=$2 computer_vars
    shift 2
    computer_env "$computer"
    nsenter --target "${sleeper[$computer]}" --uts --mount -- env "${computer_vars[@]}" "$@" >>"$log" 2>&1 &
    started=$!
    background[$started]=$computer
}

stop_process() {
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
    unset "background[$1]"
}

computer_up() {
    local computer=$1 id
    mkdir -p "$(home_of "$computer")"/{.config,.local/share,.cache} "$(folder_of "$computer")" \
        "$work/$computer/runtime" "$work/$computer/speech"
    chmod 700 "$work/$computer/runtime"
    od -An -tx1 -N16 /dev/urandom | tr -d ' \n' >"$work/$computer/machine-id"
    echo >>"$work/$computer/machine-id"
    # shellcheck disable=SC2016 # expanded by the computer's shell
    unshare --uts --mount -- sh -c 'hostname "$1" &&
        for file in /etc/machine-id /var/lib/dbus/machine-id; do
            if [ -e "$file" ]; then mount --bind "$2" "$file" || exit 1; fi
        done && exec sleep infinity' computer "$computer" "$work/$computer/machine-id" \
        >"$work/$computer/namespace.log" 2>&1 &
    sleeper[$computer]=$!
    id=$(cat "$work/$computer/machine-id")
    wait_for '[ "$(on "$computer" hostname 2>/dev/null)" = "$computer" ] &&
        [ "$(on "$computer" cat /etc/machine-id 2>/dev/null)" = "$id" ]' 30 ||
        fail "the $computer did not come up: $(cat "$work/$computer/namespace.log")"

    start_on "$computer" "$work/$computer/xvfb.log" \
        Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1024x768x24 3>"$work/$computer/display"
    wait_for '[ -s "$work/$computer/display" ]' 60 ||
        fail "no X server on the $computer: $(cat "$work/$computer/xvfb.log")"
    display[$computer]=":$(head -n 1 "$work/$computer/display")"
    wait_for 'DISPLAY=${display[$computer]} xprop -root >/dev/null 2>&1' 60 ||
        fail "the X server of the $computer takes no clients: $(cat "$work/$computer/xvfb.log")"
    start_on "$computer" "$work/$computer/openbox.log" openbox --sm-disable
    # A window manager announces itself on the root window once it manages the screen.
    wait_for 'DISPLAY=${display[$computer]} xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' ||
        fail "openbox did not start on the $computer: $(cat "$work/$computer/openbox.log")"
}

# Two computers that differ in all that tells computers apart.
computers_up() {
    local computer
    for computer in "${computers[@]}"; do computer_up "$computer"; done
    [ "$(cat "$work/laptop/machine-id")" != "$(cat "$work/desktop/machine-id")" ] || fail "the machine ids are equal"
    [ "${display[laptop]}" != "${display[desktop]}" ] || fail "the computers share a display"
}

# at COMPUTER: the window helpers act on that computer's display and program from here on.
at() {
    current=$1
    export DISPLAY=${display[$1]}
    pid=${running[$1]:-}
    main=${main_of[$1]:-}
}

# ---------------------------------------------------------------------------------------------------------
# own_files FOLDER_COMPUTER COMPUTER KIND: the files of that kind (log, jnl, lock) that the program writes for
# COMPUTER, as they lie in FOLDER_COMPUTER's synced folder; found by the computer's name, never by its hex
# digits.
own_files() { compgen -G "$(folder_of "$1")/$set_name.$2-*.$3" || true; }
# The size of the computer's own history: it grows with each answer given there and never shrinks.
history_size() {
    local file total=0
    for file in "$(folder_of "$1")/$set_name.$1-"*.log; do
        if [ -e "$file" ]; then total=$((total + $(size_of "$file"))); fi
    done
    echo "$total"
}

messages_seen() { cat "$work/messages.log" 2>/dev/null || true; }
# A message box is a dialog of the program's; the confirmation of an answer is one too, but no message to
# accept with Return, which says No to it. (The study screen, by name a message box's twin, is no dialog.)
message_box() {
    local w
    for w in $(windows); do
        if xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q '_NET_WM_WINDOW_TYPE_DIALOG' &&
            ! window_name "$w" | grep -q '^Confirmation'; then
            echo "$w"
            return
        fi
    done
}
# Message boxes the program shows by itself (the tip, what a merge brought, answers brought back) are read
# into messages.log and accepted with Return, whatever they say.
dismiss_messages() {
    local box
    while box=$(message_box) && [ -n "$box" ]; do
        printf '%s: %s\n' "$current" "$(message_text "$box" | tr '\r\n' '  ')" >>"$work/messages.log"
        keys "$box" Return
        wait_gone "$box" "a message on the $current"
    done
}

# open_set COMPUTER: the program started there with the computer's copy of the set, up and holding it.
open_set() {
    local computer=$1
    at "$computer"
    start_on "$computer" "$work/$computer/program.log" "$program" "$(set_on "$computer")"
    running[$computer]=$started
    pid=$started
    # What the program has to say may come before the study screen does.
    wait_for 'kill -0 "$pid" 2>/dev/null || fail "the program on the $computer ended"
        dismiss_messages; [ -n "$(main_window)" ]' ||
        fail "the study screen is not shown on the $computer (windows: $(all_window_names))"
    main=$(main_window)
    main_of[$computer]=$main
    dismiss_messages
    wait_for '[ -n "$(own_files "$computer" "$computer" lock)" ]' 10 ||
        fail "the $computer's program holds no lock of its own (messages: $(messages_seen))"
}

# answer COMPUTER KEY: one answer (alt+f, alt+r, or alt+g, which is confirmed), taken once the computer's
# history has grown. A message box that came up in between takes the key from the study screen; then the
# box is accepted and the key given again.
answer() {
    local computer=$1 key=$2 before attempt box
    at "$computer"
    before=$(history_size "$computer")
    for attempt in 1 2 3; do
        dismiss_messages
        keys "$main" "$key"
        wait_for '[ "$(history_size "$computer")" -gt "$before" ] ||
            [ -n "$(window_matching "^Confirmation")$(message_box)" ]' ||
            fail "$key on the $computer was neither taken nor answered by a window (windows: $(all_window_names))"
        box=$(window_matching '^Confirmation')
        if [ -n "$box" ]; then
            keys "$box" alt+y
            wait_gone "$box" "the confirmation on the $computer"
            wait_for '[ "$(history_size "$computer")" -gt "$before" ] || [ -n "$(message_box)" ]' ||
                fail "the confirmed $key on the $computer did not reach the history"
        fi
        if [ "$(history_size "$computer")" -gt "$before" ]; then return 0; fi
    done
    fail "$key on the $computer was not taken in $attempt tries (messages: $(messages_seen))"
}
# answers COMPUTER COUNT KEY
answers() {
    local n
    for n in $(seq 1 "$2"); do answer "$1" "$3"; done
}

press_save() {
    at "$1"
    dismiss_messages
    keys "$main" alt+a
}
# save_set COMPUTER: Save of changes made there, waited for by the record file being written anew.
save_set() {
    local computer=$1 before
    before=$(stat -c %Y.%i "$(set_on "$computer")")
    press_save "$computer"
    wait_for '[ "$(stat -c %Y.%i "$(set_on "$computer")")" != "$before" ] || [ -n "$(message_box)" ]' ||
        fail "Save on the $computer wrote no record file"
    dismiss_messages
}

# wait_front COMPUTER SPELLING: the study screen comes to offer that item, as Show Spelling tells. A message
# that comes up meanwhile keeps the memo's menu from opening; the next try accepts it first.
wait_front() {
    local computer=$1 wanted=$2 seen=
    at "$computer"
    wait_for 'dismiss_messages; keys "$main" alt+e
        seen=$(memo_text spelling_memo_point 5); [ "$seen" = "$wanted" ]' ||
        fail "the study screen of the $computer offers '$seen', not $wanted"
}

# close_set COMPUTER: Exit from the menu; the program saves, says what it has to say and ends well.
close_set() {
    local computer=$1
    at "$computer"
    dismiss_messages
    open_popup "$main" F10
    popup_keys x
    wait_for '! kill -0 "$pid" 2>/dev/null || [ -n "$(message_box)" ]' ||
        fail "the program on the $computer did not close"
    while kill -0 "$pid" 2>/dev/null; do
        dismiss_messages
        wait_for '! kill -0 "$pid" 2>/dev/null || [ -n "$(message_box)" ]' ||
            fail "the program on the $computer did not close"
    done
    wait_exit "closing on the $computer"
    unset "background[${running[$computer]}]"
    running[$computer]=
}

# crash COMPUTER: the program killed as by a crash or a power cut.
crash() {
    at "$1"
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null || true
    unset "background[$pid]"
    running[$1]=
    pid=
}

# ---------------------------------------------------------------------------------------------------------
# prepare_set COMPUTER COUNT: a set made there with the companion, of items word01... that fell due
# yesterday one minute after the other, so that the study screen offers them in that order.
prepare_set() {
    local computer=$1 count=$2 n yesterday
    on "$computer" "$cli" create "$(set_on "$computer")" >/dev/null || fail "no set made on the $computer"
    yesterday=$(date -d '08:00 yesterday' +%s)
    for n in $(seq -f '%02g' 1 "$count"); do
        printf 'word%s\tquestion %s\tanswer %s\t%s\t0\n' "$n" "$n" "$n" \
            "$(date -d "@$((yesterday + 10#$n * 60))" '+%Y-%m-%d %H:%M:%S')"
    done >"$work/items.txt"
    [ "$(on "$computer" "$cli" import "$(set_on "$computer")" "$work/items.txt")" = "$count" ] ||
        fail "the set on the $computer was not filled"
}

# The set as each computer's companion reads it.
export_on() { on "$1" "$cli" export "$(set_on "$1")"; }
sorted_export_on() { export_on "$1" | LC_ALL=C sort; }
# stage_of EXPORT_FILE SPELLING
stage_of() { awk -F '\t' -v s="$2" '$1 == s { print $5 }' "$1"; }
# stages_of EXPORT_FILE FIRST LAST: the stages of wordFIRST to wordLAST, one a line.
stages_of() {
    local n
    for n in $(seq -f '%02g' "$2" "$3"); do stage_of "$1" "word$n"; done | sort -u
}
reviews_today_on() { on "$1" "$cli" stats --json "$(set_on "$1")" | jq -r .reviewsToday; }
# Whatever a synchroniser left as a conflict copy, in any of their forms.
conflict_copies_on() { find "$(folder_of "$1")" -maxdepth 1 -type f -iname '*conflict*' -printf '%f\n'; }

# Spellings and stages of an export, on one line, for messages.
stages_in() { cut -f 1,5 "$1" | tr '\t\n' ': '; }

# What a computer holds once everything is over: the set as expected (a sorted export), no conflict copy,
# and the reviews of today of both computers counted.
expect_set() {
    sorted_export_on "$1" >"$work/$1-final.txt"
    diff "$2" "$work/$1-final.txt" >"$work/$1-final.diff" ||
        fail "the set on the $1 is not what each last change made it (expected | found):
$(cat "$work/$1-final.diff")"
}
expect_no_conflict_copies() {
    [ -z "$(conflict_copies_on "$1")" ] || fail "conflict copies are left on the $1: $(conflict_copies_on "$1")"
}
expect_reviews_today() {
    local counted
    counted=$(reviews_today_on "$1")
    [ "$counted" = "$2" ] || fail "the $1 counts $counted reviews today, not the $2 given on both computers"
}

# What each file of a folder holds, the synchronisers' own files left out.
folder_digest() {
    (cd "$(folder_of "$1")" && find . -type f ! -path './.stfolder/*' ! -path './.stversions/*' \
        ! -name '.syncthing.*.tmp' ! -name '.unison.*' -print0 | LC_ALL=C sort -z | xargs -0 -r sha256sum)
}

# ---------------------------------------------------------------------------------------------------------
fail() {
    echo "FAILED: $*" >&2
    local computer
    for computer in "${computers[@]}"; do
        if [ -n "${display[$computer]:-}" ] && [ -n "${artifacts:-}" ]; then
            DISPLAY=${display[$computer]} import -window root \
                "$artifacts/sync-failure-$(basename "$0" .sh)-$computer.png" 2>/dev/null || true
        fi
        if [ -s "$work/$computer/program.log" ]; then
            echo "--- the program's output on the $computer:" >&2
            tail -n 40 "$work/$computer/program.log" >&2
        fi
        if [ -d "$(folder_of "$computer")" ]; then
            echo "--- the synced folder on the $computer (size, modified, changed, inode):" >&2
            find "$(folder_of "$computer")" -maxdepth 1 -type f -printf '%f %s %T@ %C@ %i\n' | sort >&2
        fi
    done
    # What the synchroniser believes of the files tells a missed change from one still on its way.
    if declare -F synchroniser_facts >/dev/null; then synchroniser_facts >&2 || true; fi
    if [ -s "$work/messages.log" ]; then
        echo "--- messages the programs showed:" >&2
        cat "$work/messages.log" >&2
    fi
    exit 1
}

cleanup() {
    local process computer
    for process in "${!background[@]}"; do kill "$process" 2>/dev/null || true; done
    for process in "${!background[@]}"; do wait "$process" 2>/dev/null || true; done
    for computer in "${!sleeper[@]}"; do
        kill "${sleeper[$computer]}" 2>/dev/null || true
        wait "${sleeper[$computer]}" 2>/dev/null || true
    done
    rm -rf "$work"
}

# begin_two_computers CMAKE BUILD PROGRAM_DIR ARTIFACTS: the build installed once, as on both computers,
# and the two computers up.
begin_two_computers() {
    artifacts=$4
    require_namespaces
    mkdir -p "$artifacts"
    export LANG=C.UTF-8 LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS=disabled:
    unset LANGUAGE LD_LIBRARY_PATH WAYLAND_DISPLAY
    install_build "$1" "$2" "$3"
    computers_up
}
