#include "export/master_rows.h"

#include <string>

#include "analysis/person_list.h"
#include "app/program_folder.h"
#include "app/record_file.h"
#include "database/breeding_horse.h"
#include "database/horse.h"
#include "database/jv_records.h"
#include "database/person_master_data.h"
#include "export/export_values.h"

namespace {

using namespace sql_value;

const char* const kPeriods[3] = {"this_year", "last_year", "career"};
const char* const kSurfaces[2] = {"flat", "jump"};

// The trainer's or jockey's affiliation of the person lists.
std::optional<std::string> Affiliation(int kind, int code) {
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
    default: return "owner";
  }
}

TMasterRows::TMasterRows(TSqliteDatabase& db)
    : deleteHorses_(db, "DELETE FROM horses WHERE horse_id BETWEEN ?1 * 1000000 AND ?1 * 1000000 + 999999"),
      horse_(db,
             "INSERT OR REPLACE INTO horses VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, "
             "?15, ?16, ?17, ?18, ?19, ?20, ?21, ?22, ?23, ?24, ?25, ?26, ?27, ?28, ?29, ?30, ?31, ?32, ?33, ?34, "
             "?35, ?36, ?37, ?38, ?39)"),
      deletePeople_(db, "DELETE FROM people WHERE role = ?1"),
      deleteCounts_(db, "DELETE FROM person_counts WHERE role = ?1"),
      person_(db, "INSERT OR REPLACE INTO people VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)"),
      count_(db,
             "INSERT OR REPLACE INTO person_counts VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, "
             "?14)"),
      fileSignature_(db, "SELECT signature FROM export_files WHERE name = ?1"),
      markFile_(db, "INSERT OR REPLACE INTO export_files(name, signature) VALUES (?1, ?2)"),
      forgetFile_(db, "DELETE FROM export_files WHERE name = ?1") {}

std::string TMasterRows::FileSignature(const std::string& name) {
  fileSignature_.Bind(1, name);
  std::string signature = fileSignature_.Next() ? fileSignature_.Text(0) : std::string();
  fileSignature_.Reset();
  return signature;
}

void TMasterRows::MarkFile(const std::string& name, const std::string& signature) {
  markFile_.Bind(1, name).Bind(2, signature).Run();
}

void TMasterRows::ForgetFile(const std::string& name) { forgetFile_.Bind(1, name).Run(); }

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

void TMasterRows::DeleteHorses(int year) { deleteHorses_.Bind(1, year).Run(); }

bool TMasterRows::WriteHorses(const std::string& path, int year) {
  std::string data;
  if (ReadRecordFile(path, jv::um::kLength, data) != TRecordFileResult::kOk) return false;
  DeleteHorses(year);
  for (std::size_t at = 0; at + jv::um::kLength <= data.size(); at += jv::um::kLength) {
    const THorse horse = THorse::FromUm(data.data() + at);
    const THorse::THorse_Data& d = horse.Data();
    if (horse.HorseID() <= 0) continue;
    TSqliteStatement& s = horse_;
    s.Bind(1, horse.HorseID())
        .Bind(2, Text(horse.HorseName()))
        .Bind(3, Text(d.KanaName))
        .Bind(4, Text(d.LatinName))
        .Bind(5, Text(horse.SexText()))
        .Bind(6, Positive(d.BirthDate))
        .Bind(7, Text(horse.CoatText()))
        .Bind(8, d.DeleteFlag)
        .Bind(9, Positive(d.RegisteredOn))
        .Bind(10, Positive(d.DeletedOn));
    // The names the record carries; a missing one from the breeding horse
    // master.
    for (int i = 0; i < kAncestorCount; ++i) {
      const std::size_t a = static_cast<std::size_t>(i);
      const std::string& name = !d.AncestorName[a].empty() || d.Pedigree[a] <= 0 ? d.AncestorName[a]
                                                                                  : AncestorName(d.Pedigree[a]);
      s.Bind(11 + i, Text(name));
    }
    s.Bind(25, Positive(d.Pedigree[0]))
        .Bind(26, Positive(d.Pedigree[1]))
        .Bind(27, Positive(horse.TrainerCode()))
        .Bind(28, Positive(horse.OwnerCode()))
        .Bind(29, Positive(d.BreederCode))
        .Bind(30, Text(!d.BreederName.empty() || d.BreederCode <= 0 ? d.BreederName : BreederName(d.BreederCode)))
        .Bind(31, Text(d.Area))
        .Bind(32, Text(d.InvitedFrom));
    // Career money is stored in hundreds of yen.
    for (int kind = 0; kind < 3; ++kind) {
      for (int surface = 0; surface < 2; ++surface) {
        s.Bind(33 + kind * 2 + surface, static_cast<std::int64_t>(horse.PrizeSum(kind, surface)) * 100);
      }
    }
    s.Bind(39, d.RaceCount);
    s.Run();
  }
  return true;
}

bool TMasterRows::WritePeople(int kind) {
  const std::string path = DataFolder() + PersonMasterFileName(kind);
  const std::size_t length = static_cast<std::size_t>(PersonMasterRecordLength(kind));
  std::string data;
  const TRecordFileResult read = ReadRecordFile(path, length, data, false);
  if (read != TRecordFileResult::kOk && read != TRecordFileResult::kMissing) return false;
  const char* role = PersonRole(kind);
  deletePeople_.Bind(1, role).Run();
  deleteCounts_.Bind(1, role).Run();
  const bool racing = kind == kJockeyMaster || kind == kTrainerMaster;
  for (std::size_t at = 0; at + length <= data.size(); at += length) {
    const TPersonMasterData p = TPersonMasterData::FromRecord(kind, data.data() + at);
    if (p.Code <= 0) continue;
    person_.Bind(1, role)
        .Bind(2, p.Code)
        .Bind(3, Text(p.Name))
        .Bind(4, Text(p.Name2))
        .Bind(5, Text(p.KanaName))
        .Bind(6, Text(p.ShortName))
        .Bind(7, Text(p.LatinName))
        .Bind(8, Affiliation(kind, p.Code))
        .Bind(9, Text(p.Address))
        .Bind(10, Text(p.Colours))
        .Run();
    // Breeders and owners have no last-year block and no jump results.
    for (int block = 0; block < 3; ++block) {
      if (!racing && block == 1) continue;
      for (int surface = 0; surface < (racing ? 2 : 1); ++surface) {
        const std::size_t b = static_cast<std::size_t>(block), f = static_cast<std::size_t>(surface);
        count_.Bind(1, role)
            .Bind(2, p.Code)
            .Bind(3, kPeriods[block])
            .Bind(4, kSurfaces[surface])
            .Bind(5, Positive(p.Year(block)));
        for (int place = 0; place < 6; ++place) count_.Bind(6 + place, p.Count(block, surface, place));
        count_.Bind(12, p.Count(block, surface, -1))
            .Bind(13, p.Prize[b][f] * 100)
            .Bind(14, p.Added[b][f] * 100)
            .Run();
      }
    }
  }
  return true;
}
