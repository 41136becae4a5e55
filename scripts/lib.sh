# shellcheck shell=bash
# Shared by the scripts that start and stop local servers; sourced, not run.

# A loopback port that was free a moment ago. It can be taken before the
# caller binds it, so callers try a few.
free_port() {
    node -e "const s=require('net').createServer();s.listen(0,'127.0.0.1',()=>{console.log(s.address().port);s.close();});"
}

# N random bytes as hex.
random_hex() {
    od -An -N"$1" -tx1 /dev/urandom | tr -d ' \n'
}

# pid_runs PIDFILE WHAT: whether the process in PIDFILE is alive and its
# command line holds WHAT, so a recycled pid of something else is never ours.
pid_runs() {
    local pid
    [ -f "$1" ] || return 1
    pid="$(cat "$1")"
    # The process may end at any moment: a missing /proc entry is a plain no.
    [ -n "$pid" ] && { tr '\0' ' ' <"/proc/$pid/cmdline"; } 2>/dev/null | grep -q -- "$2"
}

# stop_pid PIDFILE WHAT: stops that process if it is ours (see pid_runs),
# giving it 5 s before killing it, and removes PIDFILE.
stop_pid() {
    local pid
    [ -f "$1" ] || return 0
    if pid_runs "$1" "$2"; then
        pid="$(cat "$1")"
        kill "$pid" 2>/dev/null || true
        for _ in $(seq 50); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -9 "$pid" 2>/dev/null || true
    fi
    rm -f "$1"
}
