# What the scripts that drive the built program under a private X server share; sourced, not run.
# Sets up a work folder removed at the end (with the program, if $pid names it, stopped) and the speech
# folder, and gives fail, wait_for, visible and utterances.

work=$(mktemp -d)
pid=
cleanup() {
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# Polls a shell condition for up to 30 seconds.
wait_for() {
    for _ in $(seq 1 150); do
        if eval "$1"; then return 0; fi
        sleep 0.2
    done
    return 1
}

# The first visible window whose title matches.
visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }

export LANG=C.UTF-8 LC_ALL=C.UTF-8
export QKLEXORAD_SPEECH_DIR="$work/speech"
mkdir -p "$QKLEXORAD_SPEECH_DIR"
utterances() { find "$QKLEXORAD_SPEECH_DIR" -name '*.wav' | wc -l; }
