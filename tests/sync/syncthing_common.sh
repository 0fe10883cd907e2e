# shellcheck shell=bash
# Conditions are passed in single quotes and expanded by wait_for, with the variables set for them:
# shellcheck disable=SC2016,SC2034
# work and computers come from two_computers.sh:
# shellcheck disable=SC2154
#
# A Syncthing instance on each computer of two_computers.sh, the two joined over 127.0.0.1 only (no
# discovery, relays or NAT traversal) and sharing the synced folder, with the watcher and a short rescan as
# a learner has them. The REST API takes the computers off line and back and tells when both are idle.

folder_id=lexorad
declare -A st_home=() st_gui=() st_key=() st_device=() st_listen=() st_pid=()

# Ports the kernel hands out as free, one a line; they are taken again at once by the instances.
free_ports() {
    python3 -c 'import socket, sys
sockets = [socket.socket() for _ in range(int(sys.argv[1]))]
for s in sockets: s.bind(("127.0.0.1", 0))
print("\n".join(str(s.getsockname()[1]) for s in sockets))' "$1"
}

# A folder written into config.xml gets none of the defaults that one added in the GUI gets; without
# maxConflicts, the losing side of a conflict would be dropped instead of kept as a conflict copy.
syncthing_config() {
    local computer=$1 peer=$2
    cat <<EOF
<configuration version="36">
    <folder id="$folder_id" label="My Words" path="$(folder_of "$computer")" type="sendreceive"
            rescanIntervalS="5" fsWatcherEnabled="true" fsWatcherDelayS="1" autoNormalize="true">
        <maxConflicts>10</maxConflicts>
        <minDiskFree unit="%">1</minDiskFree>
        <device id="${st_device[$computer]}"></device>
        <device id="${st_device[$peer]}"></device>
    </folder>
    <device id="${st_device[$computer]}" name="$computer"><address>dynamic</address></device>
    <device id="${st_device[$peer]}" name="$peer"><address>tcp://127.0.0.1:${st_listen[$peer]}</address></device>
    <gui enabled="true" tls="false">
        <address>127.0.0.1:${st_gui[$computer]}</address>
        <apikey>${st_key[$computer]}</apikey>
    </gui>
    <options>
        <listenAddress>tcp://127.0.0.1:${st_listen[$computer]}</listenAddress>
        <globalAnnounceEnabled>false</globalAnnounceEnabled>
        <localAnnounceEnabled>false</localAnnounceEnabled>
        <relaysEnabled>false</relaysEnabled>
        <natEnabled>false</natEnabled>
        <startBrowser>false</startBrowser>
        <urAccepted>-1</urAccepted>
        <autoUpgradeIntervalH>0</autoUpgradeIntervalH>
        <crashReportingEnabled>false</crashReportingEnabled>
        <reconnectionIntervalS>1</reconnectionIntervalS>
    </options>
</configuration>
EOF
}

# st COMPUTER METHOD PATH [JSON]: one call of that computer's REST API; prints the answer.
st() {
    local computer=$1 method=$2 path=$3 body=()
    [ $# -lt 4 ] || body=(-H 'Content-Type: application/json' -d "$4")
    curl -fsS -X "$method" -H "X-API-Key: ${st_key[$computer]}" "${body[@]}" \
        "http://127.0.0.1:${st_gui[$computer]}$path"
}

peer_of() { if [ "$1" = laptop ]; then echo desktop; else echo laptop; fi; }

connected() {
    [ "$(st "$1" GET /rest/system/connections 2>/dev/null |
        jq -r --arg peer "${st_device[$(peer_of "$1")]}" '.connections[$peer].connected')" = true ]
}

syncthing_up() {
    local computer ports
    mapfile -t ports < <(free_ports 4)
    st_gui[laptop]=${ports[0]} st_listen[laptop]=${ports[1]} st_gui[desktop]=${ports[2]} st_listen[desktop]=${ports[3]}
    for computer in "${computers[@]}"; do
        st_home[$computer]="$work/$computer/syncthing"
        st_key[$computer]=$(od -An -tx1 -N16 /dev/urandom | tr -d ' \n')
        st_device[$computer]=$(on "$computer" syncthing generate --home="${st_home[$computer]}" \
            --no-default-folder 2>&1 | sed -n 's/^Device ID: *//p')
        [ -n "${st_device[$computer]}" ] || fail "syncthing made no device for the $computer"
        mkdir -p "$(folder_of "$computer")/.stfolder"
    done
    for computer in "${computers[@]}"; do
        syncthing_config "$computer" "$(peer_of "$computer")" >"${st_home[$computer]}/config.xml"
        start_on "$computer" "$work/$computer/syncthing.log" env STNODEFAULTFOLDER=1 STNOUPGRADE=1 \
            syncthing serve --home="${st_home[$computer]}" --no-browser --no-restart --no-upgrade
        st_pid[$computer]=$started
    done
    for computer in "${computers[@]}"; do
        wait_for 'st "$computer" GET /rest/system/ping >/dev/null 2>&1' ||
            fail "syncthing on the $computer did not answer: $(tail -n 20 "$work/$computer/syncthing.log")"
    done
    wait_for 'connected laptop && connected desktop' ||
        fail "the two syncthings did not connect: $(tail -n 20 "$work/laptop/syncthing.log")"
}

syncthing_down() {
    local computer
    for computer in "${computers[@]}"; do stop_process "${st_pid[$computer]}"; done
}

folder_state() {
    st "$1" GET "/rest/db/status?folder=$folder_id" 2>/dev/null | jq -r '.state + " " + (.needTotalItems | tostring)'
}
# A paused folder has no state at all.
paused() {
    [ "$(st "$1" GET "/rest/config/folders/$folder_id" 2>/dev/null | jq -r .paused)" = true ] &&
        [ "$(folder_state "$1")" = " 0" ]
}

set_paused() {
    local computer
    for computer in "${computers[@]}"; do
        st "$computer" PATCH "/rest/config/folders/$folder_id" "{\"paused\": $1}" >/dev/null ||
            fail "syncthing on the $computer did not take paused=$1"
    done
}

# Both computers off line: neither sends nor takes anything until syncthing_online.
syncthing_offline() {
    set_paused true
    wait_for 'paused laptop && paused desktop' ||
        fail "the folder is not paused: laptop '$(folder_state laptop)', desktop '$(folder_state desktop)'"
}
syncthing_online() {
    set_paused false
}

# Each side has told the other all it has and needs nothing more, and both folders hold the same files.
in_sync() {
    local computer
    for computer in "${computers[@]}"; do
        [ "$(folder_state "$computer")" = "idle 0" ] || return 1
        [ "$(st "$computer" GET "/rest/db/completion?folder=$folder_id&device=${st_device[$(peer_of "$computer")]}" |
            jq -r .completion)" = 100 ] || return 1
    done
    [ "$(folder_digest laptop)" = "$(folder_digest desktop)" ]
}

# Both folders scanned now, then waited for until they are equal.
syncthing_settle() {
    local computer
    for computer in "${computers[@]}"; do
        wait_for 'st "$computer" POST "/rest/db/scan?folder=$folder_id" >/dev/null 2>&1' ||
            fail "syncthing on the $computer did not scan"
    done
    wait_for in_sync || fail "the computers did not come to hold the same files (laptop | desktop):
$(diff <(folder_digest laptop) <(folder_digest desktop))
syncthing: laptop $(folder_state laptop), desktop $(folder_state desktop)"
}

# For a failure: each side's record of the set's record file against the other's, and the end of its log.
synchroniser_facts() {
    local computer
    for computer in "${computers[@]}"; do
        echo "--- syncthing on the $computer, $set_name.wrd (local | global):"
        st "$computer" GET "/rest/db/file?folder=$folder_id&file=$set_name.wrd" 2>/dev/null |
            jq -c '[.local, .global] | map({modified, modifiedBy, size, sequence, version})'
        tail -n 15 "$work/$computer/syncthing.log"
    done
}
