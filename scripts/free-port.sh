# Sourced by the scripts that start test servers of their own: free_port sets $port to a port
# nothing listens on and that was not handed out before.
taken=" "
# Ports below the range the system hands out for outgoing connections: a port picked inside it
# can meanwhile become the local end of one of the test run's own connections, and the server
# then cannot bind it.
read -r ephemeral _ </proc/sys/net/ipv4/ip_local_port_range
lowest=$((ephemeral > 22000 ? 20000 : 1024))
free_port() {
    local p
    while :; do
        p=$((lowest + RANDOM % (ephemeral - lowest)))
        [[ $taken == *" $p "* ]] && continue
        # Nothing answers there: the port is free.
        (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null || { port=$p; taken+="$p "; return; }
    done
}
