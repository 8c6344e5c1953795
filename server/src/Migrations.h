#pragma once

class Database;

// Brings the database to the newest schema version. The same statements
// serve SQLite and PostgreSQL: text, integer and bigint columns only, times
// as milliseconds since the epoch, identifiers made by the server.
// Returns the schema version now in place.
int migrate(Database &db);
int latestSchemaVersion();
