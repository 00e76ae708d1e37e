#!/usr/bin/env bash
# Measures "addadcount" and the server's own GET of the version file beside nginx serving the
# same version file as a static file, in one run on the same cores, at CONNECTIONS connections.
# Aim: "addadcount" at 0.5x nginx's static GET or more.
#
#   bench/server/beside_nginx.sh [SECONDS] [CONNECTIONS]   (default 10 seconds, 64 connections)
#
# Starts nginx (Debian's nginx-light, installed when missing) with a configuration of its own in
# a temporary folder: four workers, one listening socket each (reuseport), no access log.
# Uses the build in $ZORVIK_BUILD_DIR (default build/); traffic goes to loopback only.
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds=${1:-10}
connections=${2:-64}
build=${ZORVIK_BUILD_DIR:-build}
work=$(mktemp -d)
source bench/server/bench_lib.sh
nginx_pid=""
trap '[ -n "$nginx_pid" ] && kill "$nginx_pid" 2>/dev/null; stop_servers; rm -rf "$work"' EXIT
trap "exit 1" INT TERM
ensure_wrk_and_server
if ! command -v nginx >/dev/null; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "installing nginx-light"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends nginx-light >/dev/null
fi

start_server server "$work/bench.db" --content content/Config
base=$started_base
connect_players "$base"
write_get_script

mkdir -p "$work/www" "$work/nginx-temp"
# nginx's workers drop to an unprivileged user when it starts as root: they must read the page.
chmod 755 "$work" "$work/www"
curl -s --noproxy '*' "${base}version.json" >"$work/www/version.json"
nginx_port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
cat >"$work/nginx.conf" <<CONF
worker_processes 4;
daemon off;
pid $work/nginx.pid;
error_log $work/nginx-error.log;
events { worker_connections 4096; }
http {
  access_log off;
  client_body_temp_path $work/nginx-temp;
  proxy_temp_path $work/nginx-temp;
  fastcgi_temp_path $work/nginx-temp;
  uwsgi_temp_path $work/nginx-temp;
  scgi_temp_path $work/nginx-temp;
  default_type application/json;
  server {
    listen 127.0.0.1:$nginx_port reuseport;
    root $work/www;
  }
}
CONF
nginx -c "$work/nginx.conf" -p "$work" &
nginx_pid=$!
for _ in $(seq 50); do
  curl -sf --noproxy '*' "http://127.0.0.1:$nginx_port/version.json" >/dev/null && break
  sleep 0.1
done

measure() { # SCRIPT URL
  wrk -t"$((connections < players ? connections : players))" -c"$connections" -d"${seconds}s" \
    --timeout 10s --latency -s "$work/$1.lua" "$2" | grep '^RESULT'
}
nginx_get=$(measure get "http://127.0.0.1:$nginx_port/version.json")
own_get=$(measure get "${base}version.json")
report=$(measure addadcount "$base")

rate() { awk -v n="$(get_field "$1" requests)" -v s="$(get_field "$1" seconds)" 'BEGIN {printf "%.0f", n / s}'; }
line() { # NAME RESULT
  printf "%-28s %10s/s  p50 %6.2f ms  p99 %6.2f ms  failed %s\n" "$1" "$(rate "$2")" \
    "$(awk -v v="$(get_field "$2" p50_us)" 'BEGIN {print v / 1000}')" \
    "$(awk -v v="$(get_field "$2" p99_us)" 'BEGIN {print v / 1000}')" \
    "$(($(get_field "$2" failed) + $(get_field "$2" errors)))"
}
echo "$connections connections, $seconds s each:"
line "nginx static version.json" "$nginx_get"
line "zorvik-server version.json" "$own_get"
line "zorvik-server addadcount" "$report"
awk -v n="$(rate "$nginx_get")" -v g="$(rate "$own_get")" -v a="$(rate "$report")" 'BEGIN {
  printf "GET / nginx: %.2f   addadcount / nginx: %.2f (aim 0.5: %s)\n", g / n, a / n, (a / n >= 0.5 ? "met" : "missed")
}'
