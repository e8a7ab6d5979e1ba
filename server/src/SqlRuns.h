#pragma once
// The replayed runs' part of the shared SQL store: its schema migration and its prepared
// statements, the same on SQLite and PostgreSQL.
#include <cstdint>
#include <string>
#include <vector>

#include "server/src/SqlConnection.h"

namespace tarvik::server {

// The migration that adds the runs queue and the verified boards ("{ID}" is the id column).
std::vector<std::string> RunMigrationStatements();

// The operator's removal and restore of a player (inside their transaction): the player leaves
// every verified board, or gets back there their best verified run of each board.
void DropVerifiedScores(SqlConnection& connection, int64_t playerId);
void RebuildVerifiedScores(SqlConnection& connection, int64_t playerId);

// Prepares the runs' statements on a connection whose schema is up to date.
void PrepareRunStatements(SqlConnection& connection);

}  // namespace tarvik::server
