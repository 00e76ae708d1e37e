#!/usr/bin/env bash
# Measures zorvik-server: the rate, the median and the 99th-percentile latency of "addadcount"
# (decrypt, count the video in the store, commit, encrypt the answer) beside a static GET of
# the version file of the same server, at 8, 64 and 1,000 connections, each measured right
# after the other so that both see the same machine.
# Aims: "addadcount" at 0.5x the GET rate or more at 8 and 64 connections; p99 under 10 ms at
# 1,000 connections.
#
# Up to 64 connections each sends its next request as soon as the last is answered, which
# measures the server's rate. A thousand connections at that pace would only measure a queue
# (its latency is 1,000 divided by the rate), so from 1,000 on every connection waits
# $ZORVIK_BENCH_PAUSE_MS (default 100 ms) after each answer, like many phones each reporting
# now and then: that measures the latency of a busy server with many players.
#
#   bench/server/addadcount.sh [SECONDS] [CONNECTIONS...]   (default 10 seconds; 8 64 1000)
#
# Uses the build in $ZORVIK_BUILD_DIR (default build/); installs wrk when it is missing.
# Traffic goes to loopback only; every measurement ends after SECONDS.
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds=${1:-10}
shift || true
connection_counts=("$@")
[ ${#connection_counts[@]} -gt 0 ] || connection_counts=(8 64 1000)
build=${ZORVIK_BUILD_DIR:-build}
work=$(mktemp -d)
source bench/server/bench_lib.sh
stop_servers_on_exit
ensure_wrk_and_server

# The store lives in the temp folder.
start_server server "$work/bench.db" --content content/Config
base=$started_base
connect_players "$base"

write_get_script

pause_ms=${ZORVIK_BENCH_PAUSE_MS:-100}
for script in get addadcount; do
  { cat "$work/$script.lua"; echo "function delay() return $pause_ms end"; } >"$work/$script-paced.lua"
done

measure() { # CONNECTIONS SCRIPT URL
  local threads=$(($1 < $players ? $1 : $players))
  local script="$work/$2.lua"
  [ "$1" -ge 1000 ] && script="$work/$2-paced.lua"
  wrk -t"$threads" -c"$1" -d"${seconds}s" --timeout 10s --latency -s "$script" "$3" | grep '^RESULT'
}

summary=()
for connections in "${connection_counts[@]}"; do
  static=$(measure "$connections" get "${base}version.json")
  report=$(measure "$connections" addadcount "$base")
  summary+=("$connections|$static|$report")
done

counted=$(counted_videos "$base")

printf '%s\n' "${summary[@]}" | awk -F'|' -v counted="$counted" '
function get(line, name,   n, parts, i, kv) {
  n = split(line, parts, " ")
  for (i = 1; i <= n; i++) { split(parts[i], kv, "="); if (kv[1] == name) return kv[2] }
  return 0
}
BEGIN {
  printf "%11s  %-16s %10s %9s %9s %7s %6s\n", "connections", "request", "requests/s", "p50 ms", "p99 ms", "failed", "ratio"
  met = "met"
}
{
  getRate = get($2, "requests") / get($2, "seconds")
  adRate = get($3, "requests") / get($3, "seconds")
  answered += get($3, "requests")
  printf "%11d  %-16s %10.0f %9.2f %9.2f %7d\n", $1, "GET version.json", getRate, get($2, "p50_us") / 1000, get($2, "p99_us") / 1000, get($2, "failed") + get($2, "errors")
  printf "%11d  %-16s %10.0f %9.2f %9.2f %7d %6.2f\n", $1, "POST addadcount", adRate, get($3, "p50_us") / 1000, get($3, "p99_us") / 1000, get($3, "failed") + get($3, "errors"), adRate / getRate
  if ($1 <= 64 && adRate / getRate < 0.5) met = "missed"
  if ($1 >= 1000 && get($3, "p99_us") / 1000 >= 10) met = "missed"
}
END {
  printf "videos counted by the server: %d of %d answered\n", counted, answered
  printf "aims (addadcount >= 0.5x the GET at 8 and 64 connections, p99 < 10 ms at 1,000): %s\n", met
}'
