/*
 * Records into a row buffer the rows that replace what an earlier export wrote from one horse
 * master file or one person master file, and the export_files entries that track those files. Each
 * writer first records the delete for its birth year or role, then one insert per record of the
 * file, skipping records whose id or code is 0 or below. Pedigree and breeder names a horse record
 * lacks are taken from the breeding horse and person masters and cached by number in ancestors_
 * and breeders_. Only ExportedFiles reads the database directly; everything else goes through the
 * buffer.
 */
#include "export/master_rows.h"

#include <string>

#include "analysis/person_list.h"
#include "app/program_folder.h"
#include "app/record_file.h"
#include "database/breeding_horse.h"
#include "database/horse.h"
#include "database/jv_records.h"
#include "database/person_master_data.h"
#include "export/export_statements.h"
#include "export/export_values.h"

namespace {

using namespace sql_value;

const char* const kPeriods[3] = {"this_year", "last_year", "career"};
const char* const kSurfaces[2] = {"flat", "jump"};

// The trainer's or jockey's affiliation of the person lists.
std::optional<std::string> Affiliation(int kind, int code) {
  // Only jockeys and trainers have an affiliation; every other kind, and any EastWest value
  // outside 1 to 4, gives NULL.
  TPersonList* list = kind == kJockeyMaster ? _JockeyList : kind == kTrainerMaster ? _TrainerList : nullptr;
  if (list == nullptr) return std::nullopt;
  switch (list->Person(code).EastWest) {
    case 1: return "関東";
    case 2: return "関西";
    case 3: return "地方";
    case 4: return "海外";
    default: return std::nullopt;
  }
}

}  // namespace

const char* PersonRole(int kind) {
  switch (kind) {
    case kJockeyMaster: return "jockey";
    case kTrainerMaster: return "trainer";
    case kBreederMaster: return "breeder";
    // Any kind other than the three above, an unexpected number included, is treated as an owner.
    default: return "owner";
  }
}

std::map<std::string, std::string> ExportedFiles(TSqliteDatabase& db) {
  std::map<std::string, std::string> files;
  // Each stored name with its signature; the caller compares these with the current files to
  // decide what to export again.
  TSqliteStatement query(db, "SELECT name, signature FROM export_files");
  while (query.Next()) files.emplace(query.Text(0), query.Text(1));
  return files;
}

void TMasterRows::MarkFile(TRowBuffer& out, const std::string& name, const std::string& signature) {
  TRowRecorder(out, kMarkFile).Bind(1, name).Bind(2, signature).Run();
}

void TMasterRows::ForgetFile(TRowBuffer& out, const std::string& name) {
  TRowRecorder(out, kForgetFile).Bind(1, name).Run();
}

// A name is cached even when empty, so a breeding number is looked up at most once per
// TMasterRows.
const std::string& TMasterRows::AncestorName(std::int64_t breedingNo) {
  auto found = ancestors_.find(breedingNo);
  if (found == ancestors_.end()) {
    found = ancestors_.emplace(breedingNo, LookUpBreedingHorse(breedingNo).HorseName()).first;
  }
  return found->second;
}

const std::string& TMasterRows::BreederName(int code) {
  auto found = breeders_.find(code);
  if (found == breeders_.end()) {
    found = breeders_.emplace(code, LookUpPersonMaster(kBreederMaster, code).Name2).first;
  }
  return found->second;
}

void TMasterRows::DeleteHorses(TRowBuffer& out, int year) { TRowRecorder(out, kDeleteHorses).Bind(1, year).Run(); }

bool TMasterRows::WriteHorses(TRowBuffer& out, const std::string& path, int year) {
  std::string data;
  // A failed read returns before the delete is recorded, so the horses already stored for that
  // year are kept.
  if (ReadRecordFile(path, jv::um::kLength, data) != TRecordFileResult::kOk) return false;
  DeleteHorses(out, year);
  // Only whole records are read: a trailing partial record is ignored.
  for (std::size_t at = 0; at + jv::um::kLength <= data.size(); at += jv::um::kLength) {
    const THorse horse = THorse::FromUm(data.data() + at);
    const THorse::THorse_Data& d = horse.Data();
    if (horse.HorseID() <= 0) continue;
    TRowRecorder s(out, kInsertHorse);
    s.Bind(1, horse.HorseID())
        .BindSjis(2, horse.HorseName())
        .BindSjis(3, d.KanaName)
        .BindSjis(4, d.LatinName)
        .BindSjis(5, horse.SexText())
        .Bind(6, Positive(d.BirthDate))
        .BindSjis(7, horse.CoatText())
        .Bind(8, d.DeleteFlag)
        .Bind(9, Positive(d.RegisteredOn))
        .Bind(10, Positive(d.DeletedOn));
    // The names the record carries; a missing one from the breeding horse
    // master.
    for (int i = 0; i < kAncestorCount; ++i) {
      const std::size_t a = static_cast<std::size_t>(i);
      // The master is asked only when the record's name is empty and its pedigree number is
      // positive; otherwise the record's own name, even an empty one, is used.
      const std::string& name = !d.AncestorName[a].empty() || d.Pedigree[a] <= 0 ? d.AncestorName[a]
                                                                                  : AncestorName(d.Pedigree[a]);
      // The ancestor names fill the columns from 11 up, which must end at 24 for the Bind(25) that
      // follows.
      s.BindSjis(11 + i, name);
    }
    s.Bind(25, Positive(d.Pedigree[0]))
        .Bind(26, Positive(d.Pedigree[1]))
        .Bind(27, Positive(horse.TrainerCode()))
        .Bind(28, Positive(horse.OwnerCode()))
        .Bind(29, Positive(d.BreederCode))
        .BindSjis(30, !d.BreederName.empty() || d.BreederCode <= 0 ? d.BreederName : BreederName(d.BreederCode))
        .BindSjis(31, d.Area)
        .BindSjis(32, d.InvitedFrom);
    // Career money is stored in hundreds of yen.
    for (int kind = 0; kind < 3; ++kind) {
      for (int surface = 0; surface < 2; ++surface) {
        // Column 33 + kind * 2 + surface covers 33 to 38: kind 1 and surface 1 give 36. The
        // multiplication is done in 64 bits.
        s.Bind(33 + kind * 2 + surface, static_cast<std::int64_t>(horse.PrizeSum(kind, surface)) * 100);
      }
    }
    s.Bind(39, d.RaceCount);
    s.Run();
  }
  return true;
}

bool TMasterRows::WritePeople(TRowBuffer& out, int kind) {
  const std::string path = DataFolder() + PersonMasterFileName(kind);
  const std::size_t length = static_cast<std::size_t>(PersonMasterRecordLength(kind));
  std::string data;
  // A missing file is not an error: the deletes below still run and no person is inserted, so the
  // role's rows are emptied.
  const TRecordFileResult read = ReadRecordFile(path, length, data, false);
  if (read != TRecordFileResult::kOk && read != TRecordFileResult::kMissing) return false;
  const char* role = PersonRole(kind);
  TRowRecorder(out, kDeletePeople).Bind(1, role).Run();
  TRowRecorder(out, kDeleteCounts).Bind(1, role).Run();
  // Jockeys and trainers get count rows for all three periods and both surfaces; breeders and
  // owners skip the last-year period and the jump surface.
  const bool racing = kind == kJockeyMaster || kind == kTrainerMaster;
  for (std::size_t at = 0; at + length <= data.size(); at += length) {
    const TPersonMasterData p = TPersonMasterData::FromRecord(kind, data.data() + at);
    if (p.Code <= 0) continue;
    TRowRecorder(out, kInsertPerson)
        .Bind(1, role)
        .Bind(2, p.Code)
        .BindSjis(3, p.Name)
        .BindSjis(4, p.Name2)
        .BindSjis(5, p.KanaName)
        .BindSjis(6, p.ShortName)
        .BindSjis(7, p.LatinName)
        .Bind(8, Affiliation(kind, p.Code))
        .BindSjis(9, p.Address)
        .BindSjis(10, p.Colours)
        .Run();
    // Breeders and owners have no last-year block and no jump results.
    for (int block = 0; block < 3; ++block) {
      // A breeder or owner gets two count rows (this_year and career, flat); a jockey or trainer
      // gets six.
      if (!racing && block == 1) continue;
      for (int surface = 0; surface < (racing ? 2 : 1); ++surface) {
        const std::size_t b = static_cast<std::size_t>(block), f = static_cast<std::size_t>(surface);
        TRowRecorder count(out, kInsertCount);
        count.Bind(1, role)
            .Bind(2, p.Code)
            .Bind(3, kPeriods[block])
            .Bind(4, kSurfaces[surface])
            .Bind(5, Positive(p.Year(block)));
        // Places 0 to 5 fill columns 6 to 11, and Count(..., -1) goes to column 12.
        for (int place = 0; place < 6; ++place) count.Bind(6 + place, p.Count(block, surface, place));
        count.Bind(12, p.Count(block, surface, -1))
            .Bind(13, p.Prize[b][f] * 100)
            .Bind(14, p.Added[b][f] * 100)
            .Run();
      }
    }
  }
  return true;
}
