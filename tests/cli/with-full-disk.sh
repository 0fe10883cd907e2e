#!/usr/bin/env bash
# Runs a command with QK_SMALL_DISK naming an empty file system of 256 KiB that only the command sees: a
# tmpfs in a mount namespace of its own, so that filling it up disturbs nothing else on the machine. Root
# makes the namespace directly, anyone else inside a user namespace of their own.
set -euo pipefail
if [ "${1:-}" != --inside ]; then
    as_root=()
    [ "$(id -u)" -eq 0 ] || as_root=(--map-root-user)
    exec unshare "${as_root[@]}" --mount --propagation private "$0" --inside "$@"
fi
shift
QK_SMALL_DISK=$(mktemp -d)
export QK_SMALL_DISK
trap 'umount "$QK_SMALL_DISK"; rmdir "$QK_SMALL_DISK"' EXIT
mount -t tmpfs -o size=256k qk-small-disk "$QK_SMALL_DISK"
"$@"
