// What the KOL import's tests share: KOL records, LZH archives made by
// Debian's jlha-utils (the "lha" command) or by the sample world's -lh0-
// writer, and a link member that a UNIX archiver would store.
#pragma once

#include <string>
#include <utility>
#include <vector>

// A KOL record of Tokyo's (KOL racecourse number 4) first meeting, first
// day, race `raceNo` on `date`, carrying `recordDate` at offset 113 and
// `marker` as the 単勝 odds of horse 1, so a test can tell records apart.
std::string KolTestRecord(int date, int raceNo, int recordDate, int marker, int kolVenue = 4);

// The 単勝 field of horse 1 of a KOL record.
int KolMarker(const std::string& record);

// The records of a KOL file, in order.
std::vector<std::string> KolRecords(const std::string& file);

using TMembers = std::vector<std::pair<std::string, std::string>>;

// Writes the members as files of a scratch folder and packs them with
// jlha's "lha a<options>" into `archivePath` (options: "" -lh5-, "o6",
// "o7", "z" stored; "0", "1", "2" the header level). Fails the test when
// the command is missing or fails.
void MakeJlhaArchive(const std::string& archivePath, const TMembers& members, const std::string& options = "");

// Writes an -lh0- archive of the members (the sample world's writer).
void MakeStoredArchive(const std::string& archivePath, const TMembers& members);

// A level-0 header with the UNIX extension that stores `name` as a
// symbolic link to `target`, as "LHa for UNIX" writes one; put it in front
// of an archive's bytes.
std::string LinkMember(const std::string& name, const std::string& target);

// The names in a folder, sorted; none when it does not exist.
std::vector<std::string> FolderNames(const std::string& folder);
