#pragma once

#include "server/postgres_db.h"

namespace zorvik::server {

// The schema version this server writes in a PostgreSQL store.
int CurrentPostgresSchemaVersion();

// Brings an empty or older PostgreSQL store up to the current schema in one transaction; servers
// starting together take turns. Throws PostgresError for a store written by a newer server or a
// database that holds other data.
void MigratePostgresSchema(PostgresDb& db);

}  // namespace zorvik::server
