# shellcheck shell=bash
# Conditions are passed in single quotes and expanded by wait_for, with the variables set for them:
# shellcheck disable=SC2016,SC2034
#
# Shared by the end-to-end scripts, which source it after setting `work` (a fresh temporary folder) and
# `artifacts`. Installs the build into a prefix of its own and drives the installed program under the X server
# that with-xvfb.sh started: real key presses and mouse clicks from xdotool, the real selections from xclip.
#
# No window manager runs, so nothing moves the input focus when a window appears or goes: every key is sent
# after focusing its window explicitly. Everything waits for a condition, never for a fixed time, with
# limits far above what a loaded machine needs, since the sanitizer build is slow.

: "${work:?the sourcing script sets work}"
patience=${QK_E2E_PATIENCE:-120} # seconds that any single condition may take
pid=

fail() {
    echo "FAILED: $*" >&2
    if [ -n "${artifacts:-}" ] && [ -n "${DISPLAY:-}" ]; then
        import -window root "$artifacts/e2e-failure-$(basename "$0" .sh).png" 2>/dev/null || true
    fi
    if [ -n "$pid" ]; then
        kill -0 "$pid" 2>/dev/null && echo "(the program is still running)" >&2 || echo "(the program has ended)" >&2
    fi
    if [ -s "$work/program.log" ]; then
        echo "--- the program's output:" >&2
        tail -n 60 "$work/program.log" >&2
    fi
    exit 1
}
step() { echo "-- $*"; }

cleanup() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}

# wait_for 'shell condition' [seconds]. The condition is evaluated here, where the caller's positional
# parameters are not seen: callers put what it needs into variables. The limit is counted in seconds, not
# in tries, since a condition that asks the X server or a program may itself take a while.
wait_for() {
    local wait_for_until=$((SECONDS + ${2:-$patience}))
    while :; do
        if eval "$1"; then return 0; fi
        [ "$SECONDS" -lt "$wait_for_until" ] || return 1
        sleep 0.2
    done
}

# Installs the build into a fresh prefix, with a blank in its path as under many home folders, and sets
# `program_folder`, `program` and `cli`.
install_build() {
    local cmake=$1 build=$2 relative=$3
    "$cmake" --install "$build" --prefix "$work/installed programs" >"$work/install.log" 2>&1 ||
        fail "cmake --install: $(cat "$work/install.log")"
    program_folder="$work/installed programs/$relative"
    program="$program_folder/QKLexorad"
    cli="$program_folder/qklexorad-cli"
    [ -x "$program" ] && [ -x "$cli" ] || fail "no program in the installed folder $program_folder"
}

# A learner's session of its own: settings, language choice and runtime files stay inside the test.
isolate_session() {
    export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
    export XDG_CACHE_HOME="$work/home/.cache" XDG_RUNTIME_DIR="$work/runtime"
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
    mkdir -p "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    export LANG=C.UTF-8 LC_ALL=C.UTF-8
    unset LANGUAGE LD_LIBRARY_PATH
}

# start_program SPEECH_FOLDER [RECORD_FILE]: each run speaks into a folder of its own, as the engine numbers
# its files from 1 again in every run.
start_program() {
    export QKLEXORAD_SPEECH_DIR=$1
    mkdir -p "$QKLEXORAD_SPEECH_DIR"
    shift
    (cd "$work" && exec "$program" "$@") >>"$work/program.log" 2>&1 &
    pid=$!
}

# Waits for the program to end by itself and checks that it ended well (the sanitizers fail it otherwise).
wait_exit() {
    wait_for '! kill -0 "$pid" 2>/dev/null' || fail "the program did not close ($1)"
    local status=0
    wait "$pid" || status=$?
    pid=
    [ "$status" -eq 0 ] || fail "the program ended with status $status ($1): $(tail -n 40 "$work/program.log")"
}

# The program's visible top-level windows, one id a line.
# Popup menus carry no name of their own, so the empty pattern is what lists them too.
windows() {
    [ -n "$pid" ] || return 0
    xdotool search --all --onlyvisible --pid "$pid" --name '' 2>/dev/null || true
}
window_name() { xdotool getwindowname "$1" 2>/dev/null || true; }
screen_size() { xdotool getdisplaygeometry | tr ' ' x; }
is_full_screen() {
    local WINDOW X Y WIDTH HEIGHT SCREEN
    eval "$(xdotool getwindowgeometry --shell "$1" 2>/dev/null)" || return 1
    [ "$X" = 0 ] && [ "$Y" = 0 ] && [ "${WIDTH}x${HEIGHT}" = "$(screen_size)" ]
}
# The study screen: borderless over the whole screen, named after the program.
main_window() {
    local w
    for w in $(windows); do
        if [ "$(window_name "$w")" = "QK Lexorad" ] && is_full_screen "$w"; then
            echo "$w"
            return
        fi
    done
}
# Menus, lists and tooltips bypass the window manager; windows and dialogs do not.
is_popup() { xwininfo -id "$1" 2>/dev/null | grep -q 'Override Redirect State: yes'; }
popup_open() {
    local w
    for w in $(windows); do
        if is_popup "$w"; then return 0; fi
    done
    return 1
}
# The first visible window or dialog of the program whose name matches the extended regular expression, the
# study screen left out.
window_matching() {
    local w main
    main=$(main_window)
    for w in $(windows); do
        if [ "$w" != "$main" ] && ! is_popup "$w" && window_name "$w" | grep -Eq -- "$1"; then
            echo "$w"
            return
        fi
    done
}
# wait_window REGEX WHAT: the id of the window once it is up.
wait_window() {
    local wanted=$1
    wait_for '[ -n "$(window_matching "$wanted")" ]' || fail "no window for $2 (windows: $(all_window_names))"
    window_matching "$wanted"
}
wait_gone() {
    local going=$1
    wait_for '! windows | grep -qx "$going"' || fail "the window for $2 stayed open"
}
wait_main() {
    wait_for '[ -n "$(main_window)" ]' || fail "the study screen is not shown (windows: $(all_window_names))"
    main=$(main_window)
}
all_window_names() {
    local w
    for w in $(windows); do printf '[%s] ' "$(window_name "$w")"; done
}

# keys WINDOW KEY...: the keys as the learner presses them, into that window.
keys() {
    local w=$1
    shift
    xdotool windowfocus --sync "$w" key --clearmodifiers --delay 60 "$@"
}
type_text() {
    local w=$1
    shift
    xdotool windowfocus --sync "$w" type --clearmodifiers --delay 25 "$*"
}
# The pointer rests where nothing shows a tooltip or opens under it: on the bare background below the study
# screen's buttons, outside every dialog and menu.
park_pointer() {
    local size
    size=$(screen_size)
    xdotool mousemove $((${size%x*} - 4)) $((${size#*x} - 4))
}
# click WINDOW X Y [BUTTON]: a click at a point inside the window.
click() {
    xdotool mousemove --window "$1" "$2" "$3" click "${4:-1}"
    park_pointer
}
# open_popup WINDOW KEY...: keys that open a menu or a list; waits until it is up.
open_popup() {
    keys "$@"
    wait_for popup_open || fail "${*:2} opened no menu or list"
}
# Keys for the open menu or list, which has taken the keyboard.
popup_keys() {
    xdotool key --delay 100 "$@"
}

# A point of the study screen given in the coordinates of its 798 x 570 design, which the window scales to
# its size: prints "x y".
design_point() {
    local WINDOW X Y WIDTH HEIGHT SCREEN
    eval "$(xdotool getwindowgeometry --shell "$main")"
    echo $(($1 * WIDTH / 798)) $(($2 * HEIGHT / 570))
}
click_design() {
    # shellcheck disable=SC2046
    click "$main" $(design_point "$1" "$2") "${3:-1}"
}
spelling_memo_point() { echo 460 158; }
answer_memo_point() { echo 460 414; }

# The text of a message box, read as a learner copies it: the text is selected with the mouse and then lies in
# the X primary selection.
message_text() {
    local WINDOW X Y WIDTH HEIGHT SCREEN
    eval "$(xdotool getwindowgeometry --shell "$1")"
    printf '' | xclip -selection primary >/dev/null 2>&1
    xdotool mousemove $((X + 64)) $((Y + 16)) mousedown 1 mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) \
        mousemove $((X + WIDTH - 12)) $((Y + HEIGHT - 44)) mouseup 1
    park_pointer
    local text=
    wait_for 'text=$(xclip -selection primary -o 2>/dev/null); [ -n "$text" ]' 20 || true
    printf '%s' "$text"
}
# expect_message REGEX WHAT: waits for a message box, checks its text against the extended regular expression,
# closes it with Return and waits for it to go.
expect_message() {
    local box text
    box=$(wait_window '^QK Lexorad$' "$2")
    text=$(message_text "$box")
    echo "$text" | tr '\r\n' '  ' | grep -Eq -- "$1" || fail "$2: the message reads '$text'"
    keys "$box" Return
    wait_gone "$box" "$2"
}

# The text of a memo of the study screen, through its own menu's Copy into the clipboard; empty when the menu
# (waited for 30 seconds, or as long as the second argument says) or the copy did not come.
memo_text() {
    printf '' | xclip -selection clipboard >/dev/null 2>&1
    # shellcheck disable=SC2046
    click_design $("$1") 3
    wait_for popup_open "${2:-30}" || return 0
    # Copy is the fourth item; its access key is shared with another item.
    popup_keys Down Down Down Down Return
    local text=
    wait_for 'text=$(xclip -selection clipboard -o 2>/dev/null); [ -n "$text" ]' 20 || true
    printf '%s' "$text"
}

# Files of a study set and what the companion reads from them.
stat_of() { "$cli" stats "$1" | sed -n "s/^$2: //p"; }
export_of() { "$cli" export "$1"; }
size_of() { stat -c %s "$1"; }

# The WAV files the speech engine has begun, and whether the newest one holds sound.
utterances() { find "$QKLEXORAD_SPEECH_DIR" -name '*.wav' | wc -l; }
newest_utterance_has_sound() {
    local newest
    newest=$(find "$QKLEXORAD_SPEECH_DIR" -name '*.wav' | sort | tail -n 1)
    # A header is 44 bytes; a tenth of a second of speech is some 4000 more.
    [ -n "$newest" ] && [ "$(size_of "$newest")" -gt 4000 ]
}
# expect_spoken COUNT_BEFORE WHAT: a new utterance with sound appears.
expect_spoken() {
    local before=$1
    wait_for '[ "$(utterances)" -gt "$before" ] && newest_utterance_has_sound' ||
        fail "$2 was not spoken ($(utterances) utterances, $1 before)"
}

screenshot() { import -window root "$artifacts/e2e-$1.png" || fail "no screenshot $1"; }
