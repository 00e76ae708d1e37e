#!/usr/bin/env bash
# Measures several zorvik-servers on one PostgreSQL database behind HAProxy: the rate and the
# 99th-percentile latency of "addadcount" through the load balancer in front of 1, 2 and 4
# servers, beside one server on an SQLite file reached directly, in one run.
# Aim: 4 servers give at least 2.5x the rate of one, at a p99 under 10 ms.
#
#   bench/server/cluster.sh [SECONDS] [CONNECTIONS]   (default 10 seconds, 64 connections)
#
# $ZORVIK_BENCH_PLAYERS players (default 1024) connect first; every connection sends their
# reports in turn, as many phones would, so that no single player's row carries the load.
#
# With $ZORVIK_BENCH_SERVER_CORES=K every zorvik-server runs on K cores of its own (taskset), as
# if on a machine of its own, and PostgreSQL, HAProxy and wrk share the cores left over by four
# servers, the same cores in every measurement. Without it, everything shares every core.
# $ZORVIK_BENCH_PG_DIR puts the database's files in another folder (/dev/shm: memory, standing in
# for a database disk that flushes in microseconds); the default is under /tmp, on this disk.
#
# Starts its own PostgreSQL cluster (initdb into a temporary folder, a free loopback port, the
# server's default durability: fsync and synchronous commit on) and stops it at the end; as
# root, PostgreSQL runs as the postgres user. HAProxy runs docs/examples/haproxy.cfg with its
# addresses replaced. Uses the build in $ZORVIK_BUILD_DIR (default build/);
# $ZORVIK_SERVER_THREADS passes --threads to every server and $ZORVIK_BENCH_DB_CONNECTIONS
# --db-connections to every PostgreSQL server. Traffic goes to loopback only;
# every measurement ends after SECONDS.
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds=${1:-10}
connections=${2:-64}
# Many players report now and then; each connection sends their reports in turn.
bench_players=${ZORVIK_BENCH_PLAYERS:-1024}
build=${ZORVIK_BUILD_DIR:-build}
# Under /tmp, which the postgres user can reach whatever TMPDIR says.
work=$(mktemp -d /tmp/zorvik-bench-XXXXXX)
chmod 755 "$work"
source bench/server/bench_lib.sh
haproxy_pid=""
pg_bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
as_postgres=()
[ "$(id -u)" -eq 0 ] && as_postgres=(runuser -u postgres --)

cleanup() {
  [ -n "$haproxy_pid" ] && kill "$haproxy_pid" 2>/dev/null && wait "$haproxy_pid" 2>/dev/null
  stop_servers
  # SIGINT is PostgreSQL's fast shutdown; its folder goes only once it has stopped.
  local pg_pid
  pg_pid=$(head -1 "${pg_dir:-$work/pg}/data/postmaster.pid" 2>/dev/null || true)
  if [ -n "$pg_pid" ] && kill -INT "$pg_pid" 2>/dev/null; then
    for _ in $(seq 100); do kill -0 "$pg_pid" 2>/dev/null || break; sleep 0.1; done
  fi
  rm -rf "$work" "${pg_dir:-}"
}
trap cleanup EXIT
trap "exit 1" INT TERM

command -v haproxy >/dev/null && [ -n "$pg_bin" ] || {
  echo "needs haproxy and PostgreSQL: run scripts/setup"
  exit 1
}
ensure_wrk_and_server

# The cores of server I when servers have cores of their own, and the cores everything else
# shares: four servers' worth are set aside at the top in every measurement.
server_cores=${ZORVIK_BENCH_SERVER_CORES:-}
shared=()
if [ -n "$server_cores" ]; then
  cores=$(nproc)
  [ $((cores - 4 * server_cores)) -ge 2 ] || {
    echo "ZORVIK_BENCH_SERVER_CORES=$server_cores leaves fewer than 2 of $cores cores to share"
    exit 1
  }
  shared=(taskset -c "0-$((cores - 4 * server_cores - 1))")
fi
cores_of_server() { # I: the cores of server I (1 to 4)
  local last=$(($(nproc) - 1 - ($1 - 1) * server_cores))
  echo "$((last - server_cores + 1))-$last"
}

free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

pg_dir=$work/pg
if [ -n "${ZORVIK_BENCH_PG_DIR:-}" ]; then
  pg_dir=$(mktemp -d "$ZORVIK_BENCH_PG_DIR/zorvik-bench-pg-XXXXXX")
  chmod 755 "$pg_dir"
fi
mkdir -p "$pg_dir"
[ "$(id -u)" -eq 0 ] && chown postgres: "$pg_dir"
"${as_postgres[@]}" "$pg_bin/initdb" -D "$pg_dir/data" -A trust -U zorvik -E UTF8 --no-locale \
  >"$pg_dir/initdb.log" 2>&1 || { cat "$pg_dir/initdb.log"; exit 1; }
pg_port=$(free_port)
"${shared[@]}" "${as_postgres[@]}" "$pg_bin/pg_ctl" -D "$pg_dir/data" -l "$pg_dir/log" -w -o \
  "-p $pg_port -k $pg_dir -c listen_addresses=127.0.0.1 -c max_connections=300" start >/dev/null
pg_address() { echo "postgresql://zorvik@127.0.0.1:$pg_port/$1"; }

measure() { # NAME BASE: one wrk run of "addadcount" against BASE, then the videos counted
  local threads=$((connections < 8 ? connections : 8))
  connect_players "$2" "$bench_players"
  local result
  result=$("${shared[@]}" wrk -t"$threads" -c"$connections" -d"${seconds}s" --timeout 10s --latency \
    -s "$work/addadcount.lua" "$2" | grep '^RESULT')
  echo "$1 $result counted=$(counted_videos "$2")"
}

results=()
# One server on an SQLite file, reached directly.
[ -n "$server_cores" ] && server_launcher=(taskset -c "$(cores_of_server 1)")
start_server sqlite "$work/bench.db" --content content/Config
results+=("$(measure "sqlite-1" "$started_base")")
stop_servers

for count in 1 2 4; do
  "${as_postgres[@]}" "$pg_bin/psql" -q -h 127.0.0.1 -p "$pg_port" -U zorvik -d postgres \
    -c "CREATE DATABASE bench_$count" >/dev/null
  server_lines=""
  for i in $(seq "$count"); do
    [ -n "$server_cores" ] && server_launcher=(taskset -c "$(cores_of_server "$i")")
    start_server "pg$count-$i" "$(pg_address "bench_$count")" --content content/Config \
      ${ZORVIK_BENCH_DB_CONNECTIONS:+--db-connections $ZORVIK_BENCH_DB_CONNECTIONS}
    port=${started_base#http://127.0.0.1:}
    server_lines+="    server zorvik$i 127.0.0.1:${port%/}\n"
  done
  lb_port=$(free_port)
  sed -e "s/bind 127.0.0.1:8377/bind 127.0.0.1:$lb_port/" -e '/^    server zorvik/d' \
    docs/examples/haproxy.cfg >"$work/haproxy.cfg"
  printf "$server_lines" >>"$work/haproxy.cfg"
  "${shared[@]}" haproxy -db -f "$work/haproxy.cfg" >"$work/haproxy.log" 2>&1 &
  haproxy_pid=$!
  for _ in $(seq 100); do
    curl -sf -o /dev/null --noproxy '*' "http://127.0.0.1:$lb_port/version.json" && break
    sleep 0.1
  done
  results+=("$(measure "postgresql-$count" "http://127.0.0.1:$lb_port/")")
  kill "$haproxy_pid" && wait "$haproxy_pid" 2>/dev/null || true
  haproxy_pid=""
  stop_servers
done

printf '%s\n' "${results[@]}" | awk -v connections="$connections" '
function get(line, name,   n, parts, i, kv) {
  n = split(line, parts, " ")
  for (i = 1; i <= n; i++) { split(parts[i], kv, "="); if (kv[1] == name) return kv[2] }
  return 0
}
BEGIN {
  printf "addadcount at %d connections\n", connections
  printf "%-14s %10s %9s %9s %7s %8s %10s\n", "store-servers", "requests/s", "p50 ms", "p99 ms", "failed", "x one pg", "counted"
}
{
  rate = get($0, "requests") / get($0, "seconds")
  if ($1 == "postgresql-1") one = rate
  if ($1 == "postgresql-4") { four = rate; fourP99 = get($0, "p99_us") / 1000 }
  ratio = one > 0 && $1 ~ /^postgresql/ ? sprintf("%.2f", rate / one) : "-"
  printf "%-14s %10.0f %9.2f %9.2f %7d %8s %6d/%d\n", $1, rate, get($0, "p50_us") / 1000, get($0, "p99_us") / 1000, get($0, "failed") + get($0, "errors"), ratio, get($0, "counted"), get($0, "requests")
}
END {
  met = (one > 0 && four / one >= 2.5 && fourP99 < 10) ? "met" : "missed"
  printf "aim (4 servers >= 2.5x one server, p99 < 10 ms): %s\n", met
}'
