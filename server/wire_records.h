#pragma once

#include "game/rules/protocol/protocol.h"
#include "game/rules/tables/table_json.h"

// The records the game and the server exchange are the game's own protocol records; the
// server names them in its namespace.
namespace zorvik::server {

using zorvik::AAdInfo;
using zorvik::AddAdCountReq;
using zorvik::BindWeChatReq;
using zorvik::BindWeChatResp;
using zorvik::ConnectReq;
using zorvik::ConnectResp;
using zorvik::NetError;
using zorvik::Response;
using zorvik::SyncAdCountResp;
using zorvik::SyncAdType;
using zorvik::TableItem;
using zorvik::TableJson;
using zorvik::VersionJson;
using zorvik::WithdrawReq;
using zorvik::WithdrawResp;

// What an update type 1 asks the client to do: download new tables.
inline constexpr int kUpdateTypeConfig = 1;

}  // namespace zorvik::server
