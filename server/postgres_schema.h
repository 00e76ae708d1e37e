#pragma once

#include "server/postgres_db.h"
#include "server/server_store.h"

namespace zorvik::server {

// The schema version this server writes in a PostgreSQL store.
int CurrentPostgresSchemaVersion();

// Brings an older PostgreSQL store up to the current schema in one transaction, and an empty
// database too when `creation` allows it; servers starting together take turns. Throws
// PostgresError for a store written by a newer server, a database that holds other data, and
// one without our schema that may not be created (nothing is created then).
void MigratePostgresSchema(PostgresDb& db, StoreCreation creation);

}  // namespace zorvik::server
