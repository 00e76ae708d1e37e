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
players=8
build=${ZORVIK_BUILD_DIR:-build}
server_binary="$build/zorvik-server"
key=${ZORVIK_SERVER_KEY:-c5d9f3a6e2b8d4f7}

if ! command -v wrk >/dev/null; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "installing wrk"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get install -y -qq --no-install-recommends wrk >/dev/null
fi
if [ ! -x "$server_binary" ]; then
  cmake -S . -B "$build" -G Ninja >/dev/null
  cmake --build "$build" --target zorvik-server
fi

work=$(mktemp -d)
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

hex_key=$(printf '%s' "$key" | od -An -tx1 | tr -d ' \n')
encrypt() { # JSON on stdin, HEX key; Base64 of AES-ECB out
  openssl enc -aes-128-ecb -K "$1" -base64 -A
}
decrypt() {
  openssl enc -d -aes-128-ecb -K "$1" -base64 -A
}

# The store lives in the temp folder; the interval is off so that every report counts.
"$server_binary" --listen 127.0.0.1:0 --db "$work/bench.db" --content content/Config \
  --ad-interval-ms 0 ${ZORVIK_SERVER_THREADS:+--threads $ZORVIK_SERVER_THREADS} >"$work/server.out" 2>"$work/server.log" &
server_pid=$!
for _ in $(seq 100); do
  grep -q '^listening on ' "$work/server.out" 2>/dev/null && break
  sleep 0.1
done
base=$(sed -n 's/^listening on //p' "$work/server.out")
[ -n "$base" ] || { echo "the server did not start:"; cat "$work/server.log"; exit 1; }

ad_info='{"a_networkFirmId":8,"a_adSourceId":"bench","a_adSourceIndex":0,"a_ecpm":"12.5","a_headerBiddingAdSource":0,"a_showId":"show","a_publisherRevenue":0,"a_currency":"CNY","a_country":0,"a_placementId":"p1","a_adFormat":0,"a_ecpmPrecision":"","a_adNetworkType":0,"a_networkPlacementId":"","a_ecpmLevel":0,"a_segmentId":"","a_scenarioId":0,"a_scenarioRewardName":"","a_scenarioRewardNumber":0,"a_subChannel":"","a_channel":0,"a_customRule":""}'

# Eight players, each with its own session; wrk's threads take one each.
players_lua="local players = {"
tokens=()
sign_keys=()
for i in $(seq "$players"); do
  body=$(printf '{"playerId":"bench-player-%d","gameId":"zorvik"}' "$i" | encrypt "$hex_key")
  answer=$(curl -s --noproxy '*' -X POST -H 'Content-Type: application/json;charset=utf-8' \
    --data-binary "$body" "${base}connect" | decrypt "$hex_key")
  token=$(printf '%s' "$answer" | sed -n 's/.*\\"token\\":\\"\([0-9a-f]*\)\\".*/\1/p')
  sign_key=$(printf '%s' "$answer" | sed -n 's/.*\\"signKey\\":\\"\([0-9a-f]*\)\\".*/\1/p')
  [ -n "$token" ] && [ -n "$sign_key" ] || { echo "connect failed: $answer"; exit 1; }
  tokens+=("$token")
  sign_keys+=("$sign_key")
  report=$(printf '{"adType":1,"aAdInfo":%s}' "$ad_info" |
    encrypt "$(printf '%s' "$sign_key" | od -An -tx1 | tr -d ' \n')")
  players_lua+=" {token=\"$token\", body=\"$report\"},"
done
players_lua+=" }"

cat >"$work/addadcount.lua" <<EOF
$players_lua
local threads = {}
function setup(thread)
  local player = players[#threads % #players + 1]
  thread:set("token", player.token)
  thread:set("body", player.body)
  table.insert(threads, thread)
end
function init(args)
  failures = 0
  wrk.method = "POST"
  wrk.path = "/addadcount"
  wrk.body = body
  wrk.headers["Content-Type"] = "application/json;charset=utf-8"
  wrk.headers["token"] = token
  prepared = wrk.format()
end
function request() return prepared end
function response(status, headers, body)
  if status ~= 200 then failures = failures + 1 end
end
function done(summary, latency, requests)
  local failed = 0
  for _, thread in ipairs(threads) do failed = failed + thread:get("failures") end
  io.write(string.format("RESULT requests=%d seconds=%.3f p50_us=%d p99_us=%d failed=%d errors=%d\n",
    summary.requests, summary.duration / 1e6, latency:percentile(50), latency:percentile(99), failed,
    summary.errors.connect + summary.errors.read + summary.errors.write + summary.errors.status
    + summary.errors.timeout))
end
EOF
cat >"$work/get.lua" <<'EOF'
function done(summary, latency, requests)
  io.write(string.format("RESULT requests=%d seconds=%.3f p50_us=%d p99_us=%d failed=%d errors=%d\n",
    summary.requests, summary.duration / 1e6, latency:percentile(50), latency:percentile(99), summary.errors.status,
    summary.errors.connect + summary.errors.read + summary.errors.write + summary.errors.status
    + summary.errors.timeout))
end
EOF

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

# What the server counted, read back through "syncadcount" of every player.
counted=0
for i in "${!tokens[@]}"; do
  answer=$(curl -s --noproxy '*' -X POST -H 'Content-Type: application/json;charset=utf-8' \
    -H "token: ${tokens[$i]}" -H 'url: syncadcount' --data-binary '' "$base" |
    decrypt "$(printf '%s' "${sign_keys[$i]}" | od -An -tx1 | tr -d ' \n')")
  count=$(printf '%s' "$answer" | sed -n 's/.*\\"adCount\\":\([0-9]*\).*/\1/p')
  counted=$((counted + ${count:-0}))
done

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
