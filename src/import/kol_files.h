// The KOL files of the database: "KOL/<date>.DAT" in the data folder, one
// per race date, holding KOL_ODS_1999 records of 1504 bytes in ascending
// race order, one per race. The odds list reads them; the KOL import merges
// archives into them.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "database/race_id.h"

// The records of one date, by race.
using TKolSet = std::map<TRaceID, std::string>;

// The race of a KOL record (racecourse through the KOL racecourse table),
// as the odds list reads it.
TRaceID KolRaceID(std::string_view record);

// True when the record names a race that can be stored: a KOL racecourse
// number the table has a racecourse for, a calendar month and day, and a
// race number of 1 or more.
bool IsKolRace(std::string_view record);

// The date a record carries at offset 113 (YYYYMMDD); of two records of one
// race the later is kept.
int KolRecordDate(std::string_view record);

// Reads the date's KOL file into `set`, the first record of a race winning;
// a missing file leaves the set empty. False, after the file problem report,
// when the file cannot be read or is not a whole number of records.
bool ReadKolFile(int date, TKolSet& set);

// Merges a record into the set: a new race is inserted, a stored one is
// replaced only by a record of a later date (the same date keeps the stored
// record). True when the set changed.
bool MergeKolRecord(TKolSet& set, std::string_view record);

// Writes each date's set as its KOL file, creating the folder. Every file
// goes to a temporary file first and all of them are flushed to disk
// before any is renamed into place, so a crash leaves each KOL file old or
// new and whole. False, after an error message naming the file and the
// reason, when a file cannot be written; then no KOL file has changed
// (unless a rename itself failed, which the message also says).
bool WriteKolFiles(const std::map<int, TKolSet>& sets);
