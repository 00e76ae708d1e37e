#!/usr/bin/env bash
# Measures what hostile clients cost zorvik-server in memory, each figure beside its ceiling:
#  1. 2,000 connections that ask for the table bundle and never read the answer: the rise of
#     the server's resident memory (ceiling 50 MB; each answer shares the one bundle).
#  2. One captured connect body replayed 100,000 times (wrk, loopback, which the connect rate
#     limit leaves alone, so the session bounds alone hold it): the rise of resident memory
#     (ceiling 64 MB) and the sessions and bytes the store keeps.
#
#   bench/server/abuse.sh [CONNECTIONS] [CONNECTS]   (default 2000 100000)
#
# Uses the build in $ZORVIK_BUILD_DIR (default build/); installs wrk when it is missing.
# Traffic goes to loopback only.
set -euo pipefail
cd "$(dirname "$0")/../.."

readers=${1:-2000}
connects=${2:-100000}
build=${ZORVIK_BUILD_DIR:-build}
work=$(mktemp -d)
source bench/server/bench_lib.sh
stop_servers_on_exit
ensure_wrk_and_server
ulimit -n "$(ulimit -Hn)"

rss_kb() { awk '/^VmRSS/ {print $2}' "/proc/$1/status"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }

start_server readers "$work/readers.db" --content content/Config
pid=${server_pids[-1]}
port=${started_base##*:}
port=${port%/}
before=$(rss_kb "$pid")
# Each socket sends its request and never reads; a small receive buffer keeps the kernel from
# taking the whole answer off the server's hands.
python3 - "$port" "$readers" <<'PY' &
import socket, sys, time
port, count = int(sys.argv[1]), int(sys.argv[2])
held = []
for _ in range(count):
    s = socket.socket()
    s.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
    s.connect(("127.0.0.1", port))
    s.sendall(b"GET /tables/1 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n")
    held.append(s)
time.sleep(20)
PY
holder=$!
sleep 5
during=$(rss_kb "$pid")
kill "$holder" 2>/dev/null || true
wait "$holder" 2>/dev/null || true
bundle=$(curl -s --noproxy '*' "${started_base}tables/1" | wc -c)
rise=$(( (during - before) / 1024 ))
echo "non-reading bundle clients: $readers, bundle $((bundle / 1024)) KiB each"
echo "  RSS ${before} kB -> ${during} kB: rise ${rise} MB, ceiling 50 MB, ratio $(ratio "$rise" 50)"
stop_servers

start_server connects "$work/connects.db"
pid=${server_pids[-1]}
before=$(rss_kb "$pid")
store_before=$(cat "$work"/connects.db* | wc -c)
body=$(printf '{"playerId":"replayed","gameId":"zorvik"}' | encrypt "$hex_key")
cat >"$work/connect.lua" <<LUA
wrk.method = "POST"
wrk.path = "/connect"
wrk.headers["Content-Type"] = "application/json;charset=utf-8"
wrk.body = "$body"
LUA
# wrk runs for a time, not a count: five-second runs until the count is reached.
replayed=0
started=$(date +%s.%N)
while [ "$replayed" -lt "$connects" ]; do
  wrk -t8 -c8 -d5s -s "$work/connect.lua" "$started_base" >"$work/connects.txt"
  grep -q "Non-2xx" "$work/connects.txt" && { echo "connects failed:"; cat "$work/connects.txt"; exit 1; }
  replayed=$((replayed + $(awk '/requests in/ {print $1}' "$work/connects.txt")))
done
rate=$(awk -v n="$replayed" -v a="$started" -v b="$(date +%s.%N)" 'BEGIN {printf "%d", n / (b - a)}')
sleep 1
during=$(rss_kb "$pid")
store_during=$(cat "$work"/connects.db* | wc -c)
stop_servers
store_after=$(cat "$work"/connects.db* | wc -c)  # the log is folded in at the stop
sessions=$(sqlite3 "$work/connects.db" "SELECT count(*) FROM sessions" 2>/dev/null || echo "?")
rise=$(( (during - before) / 1024 ))
echo "replayed connects: $replayed ($rate/s)"
echo "  RSS ${before} kB -> ${during} kB: rise ${rise} MB, ceiling 64 MB, ratio $(ratio "$rise" 64)"
echo "  store ${store_before} -> ${store_during} bytes with its write-ahead log, ${store_after} once" \
  "stopped; sessions kept: $sessions"
