#pragma once

#include "server/sqlite_db.h"

namespace zorvik::server {

// The schema version this server writes; a store is migrated up to it when opened.
int CurrentSchemaVersion();

// Brings an empty or older store up to the current schema in one transaction. Throws
// SqliteError for a store written by a newer server or a database that is not a server store.
void MigrateSchema(SqliteDb& db);

}  // namespace zorvik::server
