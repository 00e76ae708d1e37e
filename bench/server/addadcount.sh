#!/usr/bin/env bash
# Measures zorvik-server: the rate and the 99th-percentile latency of "addadcount" (decrypt,
# count the video in the store, encrypt the answer) with 8 connections, and of a plain GET of
# the version file with 8 connections, one after the other against the same server.
# Aim: 5,000 "addadcount" per second or more with p99 under 10 ms.
#
#   bench/server/addadcount.sh [SECONDS]     (default 10 seconds per measurement)
#
# Uses the build in $ZORVIK_BUILD_DIR (default build/); installs wrk when it is missing.
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds=${1:-10}
connections=8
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
  --ad-interval-ms 0 --threads 64 >"$work/server.out" 2>"$work/server.log" &
server_pid=$!
for _ in $(seq 100); do
  grep -q '^listening on ' "$work/server.out" 2>/dev/null && break
  sleep 0.1
done
base=$(sed -n 's/^listening on //p' "$work/server.out")
[ -n "$base" ] || { echo "the server did not start:"; cat "$work/server.log"; exit 1; }

ad_info='{"a_networkFirmId":8,"a_adSourceId":"bench","a_adSourceIndex":0,"a_ecpm":"12.5","a_headerBiddingAdSource":0,"a_showId":"show","a_publisherRevenue":0,"a_currency":"CNY","a_country":0,"a_placementId":"p1","a_adFormat":0,"a_ecpmPrecision":"","a_adNetworkType":0,"a_networkPlacementId":"","a_ecpmLevel":0,"a_segmentId":"","a_scenarioId":0,"a_scenarioRewardName":"","a_scenarioRewardNumber":0,"a_subChannel":"","a_channel":0,"a_customRule":""}'

# One player per connection, each with its own session, as separate phones would be.
players_lua="local players = {"
tokens=()
sign_keys=()
for i in $(seq "$connections"); do
  body=$(printf '{"playerId":"bench-player-%d","gameId":"zorvik"}' "$i" | encrypt "$hex_key")
  answer=$(curl -s -X POST -H 'Content-Type: application/json;charset=utf-8' \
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
  io.write(string.format("RESULT requests=%d seconds=%.3f p99_us=%d failed=%d errors=%d\n",
    summary.requests, summary.duration / 1e6, latency:percentile(99), failed,
    summary.errors.connect + summary.errors.read + summary.errors.write + summary.errors.status
    + summary.errors.timeout))
end
EOF
cat >"$work/get.lua" <<'EOF'
function done(summary, latency, requests)
  io.write(string.format("RESULT requests=%d seconds=%.3f p99_us=%d failed=%d errors=%d\n",
    summary.requests, summary.duration / 1e6, latency:percentile(99), summary.errors.status,
    summary.errors.connect + summary.errors.read + summary.errors.write + summary.errors.status
    + summary.errors.timeout))
end
EOF

measure() { # NAME LUA URL
  local line
  line=$(wrk -t"$connections" -c"$connections" -d"${seconds}s" --latency -s "$2" "$3" |
    grep '^RESULT')
  echo "$1 $line"
}
field() { # LINE NAME
  printf '%s\n' "$1" | tr ' ' '\n' | sed -n "s/^$2=//p"
}

static=$(measure "version.json" "$work/get.lua" "${base}version.json")
report=$(measure "addadcount" "$work/addadcount.lua" "$base")

# What the server counted, read back through "syncadcount" of every player.
counted=0
for i in "${!tokens[@]}"; do
  answer=$(curl -s -X POST -H 'Content-Type: application/json;charset=utf-8' \
    -H "token: ${tokens[$i]}" -H 'url: syncadcount' --data-binary '' "$base" |
    decrypt "$(printf '%s' "${sign_keys[$i]}" | od -An -tx1 | tr -d ' \n')")
  count=$(printf '%s' "$answer" | sed -n 's/.*\\"adCount\\":\([0-9]*\).*/\1/p')
  counted=$((counted + ${count:-0}))
done

awk -v static="$static" -v report="$report" -v counted="$counted" -v connections="$connections" '
function get(line, name,   n, parts, i, kv) {
  n = split(line, parts, " ")
  for (i = 1; i <= n; i++) { split(parts[i], kv, "="); if (kv[1] == name) return kv[2] }
  return 0
}
BEGIN {
  getRate = get(static, "requests") / get(static, "seconds")
  adRate = get(report, "requests") / get(report, "seconds")
  getP99 = get(static, "p99_us") / 1000
  adP99 = get(report, "p99_us") / 1000
  printf "connections per measurement: %d\n", connections
  printf "GET version.json: %10.0f requests/s  p99 %6.2f ms  failed %d\n", getRate, getP99, get(static, "failed") + get(static, "errors")
  printf "POST addadcount:  %10.0f requests/s  p99 %6.2f ms  failed %d\n", adRate, adP99, get(report, "failed") + get(report, "errors")
  printf "addadcount / version.json rate: %.2f\n", adRate / getRate
  printf "videos counted by the server: %d of %d answered\n", counted, get(report, "requests")
  aim = (adRate >= 5000 && adP99 < 10) ? "met" : "missed"
  printf "aim (>= 5000 addadcount/s, p99 < 10 ms): %s\n", aim
}'
