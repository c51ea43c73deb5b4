/*
 * Test helpers for the KOL imports: KolTestRecord fills a fixed-length KOL record through
 * sample::TRecordWriter, KolMarker reads one field back from such a record, and KolRecords cuts a
 * file into whole records. Archives come either from the external lha command run over a scratch
 * folder or from sample::LzhArchive, and LinkMember hand-builds a level-0 header to put in front
 * of an archive's bytes.
 */
#include "kol_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "database/jv_records.h"
#include "database/record_fields.h"
#include "sample/lzh_writer.h"
#include "sample/sample_record.h"

namespace fs = std::filesystem;
namespace kol = jv::kol;

namespace {

void WriteBytes(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Little-endian, as LZH headers store numbers: 0x1234 is written as 0x34 then 0x12.
void Put16(std::string& out, unsigned value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

}  // namespace

std::string KolTestRecord(int date, int raceNo, int recordDate, int marker, int kolVenue) {
  sample::TRecordWriter record(kol::kLength, true);
  record.Number(kol::kVenueIndex, kolVenue);
  record.Number(kol::kMeeting, 1);
  record.Number(kol::kMeetingDay, 1);
  record.Number(kol::kRaceNo, raceNo);
  // The date is split by digits: 20251227 gives year 2025, month 12, day 27.
  record.Number(kol::kYear, date / 10000);
  record.Number(kol::kMonth, date / 100 % 100);
  record.Number(kol::kDay, date % 100);
  record.Number(kol::kAnnounceTime, 1800);
  record.Number(kol::kRecordDate, recordDate);
  // The marker goes into horse 1's win odds, block 0 of the win table, where KolMarker reads it
  // back.
  record.Number(jv::InBlock(kol::kWinStart, kol::kWinStride, 0, kol::kWinOdds), marker);
  return record.bytes();
}

int KolMarker(const std::string& record) {
  return Number(record, jv::InBlock(kol::kWinStart, kol::kWinStride, 0, kol::kWinOdds));
}

std::vector<std::string> KolRecords(const std::string& file) {
  std::vector<std::string> records;
  // A trailing part shorter than one record is dropped, so a file two and a half records long
  // yields 2.
  for (std::size_t i = 0; i + kol::kLength <= file.size(); i += kol::kLength) {
    records.push_back(file.substr(i, kol::kLength));
  }
  return records;
}

void MakeJlhaArchive(const std::string& archivePath, const TMembers& members, const std::string& options) {
  // The scratch folder sits beside the archive and is emptied before and after, so members of an
  // earlier call never get packed.
  const fs::path scratch = fs::path(archivePath).parent_path() / ".jlha-scratch";
  fs::remove_all(scratch);
  std::string names;
  for (const auto& [name, bytes] : members) {
    WriteBytes(scratch / name, bytes);
    names += " '" + name + "'";
  }
  // The archive path is made absolute because the command first changes into the scratch folder;
  // names are single-quoted for spaces, and all output is discarded.
  const std::string command = "cd '" + scratch.string() + "' && lha a" + options + " '" +
                              fs::absolute(archivePath).string() + "'" + names + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  fs::remove_all(scratch);
  // A failed ASSERT here returns from this helper only; the calling test goes on.
  ASSERT_EQ(status, 0) << "jlha-utils (lha) could not make " << archivePath << "; ./run setup installs it";
  ASSERT_TRUE(fs::exists(archivePath));
}

void MakeStoredArchive(const std::string& archivePath, const TMembers& members) {
  WriteBytes(archivePath, sample::LzhArchive(members));
}

std::string LinkMember(const std::string& name, const std::string& target) {
  // A level-0 header stores the link as one name, "name|target".
  const std::string stored = name + "|" + target;
  std::string header = "-lh0-";
  header.append(8, '\0');                  // packed and original size: a link has no data
  header += std::string("\0\0\x21\x5b", 4);  // MS-DOS stamp
  header += '\x20';                         // attribute
  header += '\0';                           // header level 0
  // The stored name's length goes in one byte, so name and target together must stay under 256
  // bytes.
  header += static_cast<char>(stored.size());
  header += stored;
  Put16(header, 0);                         // CRC of no data
  header += 'U';                            // the UNIX extension: version, time, mode, uid, gid
  header += '\0';
  header.append(4, '\0');
  // 0120777 is the POSIX mode of a symbolic link with all permission bits set.
  Put16(header, 0120777);
  Put16(header, 0);
  Put16(header, 0);
  unsigned sum = 0;
  for (char c : header) sum += static_cast<unsigned char>(c);
  // The header is prefixed with its own length and the low byte of the sum of its bytes.
  return std::string(1, static_cast<char>(header.size())) + static_cast<char>(sum & 0xFF) + header;
}

std::vector<std::string> FolderNames(const std::string& folder) {
  std::vector<std::string> names;
  // The error_code overload turns a missing folder into an empty list instead of throwing.
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}
