# Sourced by the opt-in checks that start large programs (a web server,
# LibreOffice): each runs in a session of its own, so that what it starts in
# turn is in its process group, and only that group is ended; never another
# run's programs, nor anything found by its name.

# start_group LOG COMMAND...: runs the command in a session of its own, its
# output in LOG. Sets $group, its process group (the PID of its leader).
group=
start_group() {
    group_log=$1
    shift
    setsid "$@" > "$group_log" 2>&1 < /dev/null &
    group=$!
}

# group_alive PGID: true while a process of the group lives (zombies aside).
group_alive() {
    ps -e -o pgid=,stat= | awk -v g="$1" '$1 == g && $2 !~ /^Z/ { found = 1 } END { exit !found }'
}

# stop_group PGID: asks the group to end, ends it after 10 s, and waits for
# its leader.
stop_group() {
    kill -TERM "-$1" 2>/dev/null || true
    stop_i=0
    while group_alive "$1" && [ "$stop_i" -lt 50 ]; do
        sleep 0.2
        stop_i=$((stop_i + 1))
    done
    kill -KILL "-$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}
