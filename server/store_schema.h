#pragma once

#include "server/server_store.h"
#include "server/sqlite_db.h"

namespace zorvik::server {

// The schema version this server writes; a store is migrated up to it when opened.
int CurrentSchemaVersion();

// Brings an older store up to the current schema in one transaction, and an empty database
// too when `creation` allows it. Throws SqliteError for a store written by a newer server, a
// database that is not a server store, and an empty one that may not be created.
void MigrateSchema(SqliteDb& db, StoreCreation creation);

}  // namespace zorvik::server
