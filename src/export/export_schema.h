// The tables of the SQL export: their statements, and the check that a
// file is one of our exports (or new) before anything is written to it.
#pragma once

#include <string>

class TSqliteDatabase;

// The layout version the tables are written in; a file of another version
// is not touched.
inline constexpr int kExportFormat = 1;

// Creates the tables and indexes that are missing. Throws TSqliteError
// (naming the file) when the file holds tables but is no export of this
// layout: a user's other database is never written into.
void PrepareExportSchema(TSqliteDatabase& database);

// The indexes that only serve a user's queries (by date, horse, person,
// horse name), dropped before a first export writes its rows and made
// again after; an export killed in between gets them from the next one's
// PrepareExportSchema.
void DropUserIndexes(TSqliteDatabase& database);
void CreateUserIndexes(TSqliteDatabase& database);
