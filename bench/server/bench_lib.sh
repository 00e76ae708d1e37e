# Shared by the server benchmarks: wrk, the wire format, starting a server, players with
# sessions and the wrk scripts of "addadcount". Sourced; expects $work (a temp folder) and
# $build. Traffic goes to loopback only.

key=${ZORVIK_SERVER_KEY:-c5d9f3a6e2b8d4f7}
server_binary="$build/zorvik-server"
players=8

ensure_wrk_and_server() {
  if ! command -v wrk >/dev/null; then
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "installing wrk"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get install -y -qq --no-install-recommends wrk >/dev/null
  fi
  if [ ! -x "$server_binary" ]; then
    cmake -S . -B "$build" -G Ninja >/dev/null
    cmake --build "$build" --target zorvik-server
  fi
}

hex_of() { printf '%s' "$1" | od -An -tx1 | tr -d ' \n'; }
hex_key=$(hex_of "$key")
encrypt() { # JSON on stdin, HEX key; Base64 of AES-ECB out
  openssl enc -aes-128-ecb -K "$1" -base64 -A
}
decrypt() {
  openssl enc -d -aes-128-ecb -K "$1" -base64 -A
}

# start_server NAME DB [OPTIONS...]: starts a server on a free loopback port with the interval
# off, so that every report counts; sets $started_base and appends its pid to $server_pids.
# The server runs under $server_launcher (e.g. taskset -c 3) when it is set.
server_pids=()
server_launcher=()
start_server() {
  local name=$1 db=$2
  shift 2
  "${server_launcher[@]}" "$server_binary" --listen 127.0.0.1:0 --db "$db" --create --ad-interval-ms 0 \
    ${ZORVIK_SERVER_THREADS:+--threads $ZORVIK_SERVER_THREADS} "$@" \
    >"$work/$name.out" 2>"$work/$name.log" &
  server_pids+=($!)
  for _ in $(seq 100); do
    grep -q '^listening on ' "$work/$name.out" 2>/dev/null && break
    sleep 0.1
  done
  started_base=$(sed -n 's/^listening on //p' "$work/$name.out")
  [ -n "$started_base" ] || { echo "the server $name did not start:"; cat "$work/$name.log"; exit 1; }
}

stop_servers() {
  local pid
  for pid in "${server_pids[@]}"; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; done
  server_pids=()
}

ad_info='{"a_networkFirmId":8,"a_adSourceId":"bench","a_adSourceIndex":0,"a_ecpm":"12.5","a_headerBiddingAdSource":0,"a_showId":"show","a_publisherRevenue":0,"a_currency":"CNY","a_country":0,"a_placementId":"p1","a_adFormat":0,"a_ecpmPrecision":"","a_adNetworkType":0,"a_networkPlacementId":"","a_ecpmLevel":0,"a_segmentId":"","a_scenarioId":0,"a_scenarioRewardName":"","a_scenarioRewardNumber":0,"a_subChannel":"","a_channel":0,"a_customRule":""}'

# connect_player BASE I: connects player I and writes "TOKEN SIGN_KEY REPORT" to
# $work/players/I, REPORT being an encrypted "addadcount" body of that player.
connect_player() {
  local base=$1 i=$2 body answer token sign_key report
  body=$(printf '{"playerId":"bench-player-%d","gameId":"zorvik"}' "$i" | encrypt "$hex_key")
  answer=$(curl -s --noproxy '*' -X POST -H 'Content-Type: application/json;charset=utf-8' \
    --data-binary "$body" "${base}connect" | decrypt "$hex_key")
  token=$(printf '%s' "$answer" | sed -n 's/.*\\"token\\":\\"\([0-9a-f]*\)\\".*/\1/p')
  sign_key=$(printf '%s' "$answer" | sed -n 's/.*\\"signKey\\":\\"\([0-9a-f]*\)\\".*/\1/p')
  [ -n "$token" ] && [ -n "$sign_key" ] || { echo "connect failed: $answer" >&2; return 1; }
  report=$(printf '{"adType":1,"aAdInfo":%s}' "$ad_info" | encrypt "$(hex_of "$sign_key")")
  echo "$token $sign_key $report" >"$work/players/$i"
}

# connect_players BASE [PLAYERS]: players (default eight), each with its own session, connected
# 16 at a time; writes $work/addadcount.lua and sets $tokens and $sign_keys. Every wrk
# connection sends the players' reports in turn, so that no player's row is the whole load.
connect_players() {
  local base=$1 players=${2:-$players} players_lua="local players = {" i token sign_key report
  rm -rf "$work/players"
  mkdir -p "$work/players"
  local connecting=()
  for i in $(seq "$players"); do
    connect_player "$base" "$i" &
    connecting+=($!)
    # Only these: a bare wait would also wait for the servers started in the background.
    [ ${#connecting[@]} -eq 16 ] && { wait "${connecting[@]}" || true; connecting=(); }
  done
  [ ${#connecting[@]} -eq 0 ] || wait "${connecting[@]}" || true
  tokens=()
  sign_keys=()
  for i in $(seq "$players"); do
    [ -s "$work/players/$i" ] || { echo "player $i did not connect"; exit 1; }
    read -r token sign_key report <"$work/players/$i"
    tokens+=("$token")
    sign_keys+=("$sign_key")
    players_lua+=" {token=\"$token\", body=\"$report\"},"
  done
  players_lua+=" }"
  cat >"$work/addadcount.lua" <<LUA
$players_lua
local threads = {}
function setup(thread)
  thread:set("first", #threads)
  table.insert(threads, thread)
end
function init(args)
  prepared = {}
  for _, player in ipairs(players) do
    table.insert(prepared, wrk.format("POST", "/addadcount",
      {["Content-Type"] = "application/json;charset=utf-8", ["token"] = player.token}, player.body))
  end
  next_player = first % #prepared
end
function request()
  next_player = next_player % #prepared + 1
  return prepared[next_player]
end
-- No response() here: wrk would hand every answer to Lua, which slows the client itself; an
-- answer other than 200 is among the status errors wrk counts.
function done(summary, latency, requests)
  io.write(string.format("RESULT requests=%d seconds=%.3f p50_us=%d p99_us=%d failed=%d errors=%d\n",
    summary.requests, summary.duration / 1e6, latency:percentile(50), latency:percentile(99),
    summary.errors.status,
    summary.errors.connect + summary.errors.read + summary.errors.write + summary.errors.timeout))
end
LUA
}

# counted_videos BASE: the videos the server counted, read back through "syncadcount" of
# every player.
counted_videos() {
  local base=$1 counted=0 i answer count
  for i in "${!tokens[@]}"; do
    answer=$(curl -s --noproxy '*' -X POST -H 'Content-Type: application/json;charset=utf-8' \
      -H "token: ${tokens[$i]}" -H 'url: syncadcount' --data-binary '' "$base" |
      decrypt "$(hex_of "${sign_keys[$i]}")")
    count=$(printf '%s' "$answer" | sed -n 's/.*\\"adCount\\":\([0-9]*\).*/\1/p')
    counted=$((counted + ${count:-0}))
  done
  echo "$counted"
}

# get_field LINE NAME: the value of NAME=VALUE in a RESULT line.
get_field() {
  printf '%s\n' "$1" | tr ' ' '\n' | sed -n "s/^$2=//p"
}
