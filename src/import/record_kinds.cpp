/*
 * Holds the table of the 29 record kinds and answers lookups on it: by the first two characters of
 * a record or by kind number, then the number of the file a record belongs to and the paths of its
 * record and staging files. The table is constant, and a compile-time check keeps each entry's
 * number equal to its position, so RecordKindOf can index it directly. RecordFileNumber reads
 * fixed fields at the offsets the rule names, with nothing validated.
 */
#include "import/record_kinds.h"

#include "app/fixed_field.h"
#include "app/program_folder.h"
#include "database/database_files.h"
#include "database/jv_records.h"
#include "database/race_id.h"

namespace {

using R = TFileNumberRule;
using C = TConvertedIn;

// Columns: number, id, exact length, folder, file-number rule, the runs that convert the kind, and
// the older generation's length, left at 0 except for UM, BR, HN and SK.
constexpr std::array<TRecordKind, kRecordKindCount> kKinds{{
    {0, "TK", jv::tk::kLength, "TK", R::kRaceDate, C::kAllRuns},
    {1, "RA", jv::ra::kLength, "RA", R::kMeeting, C::kAllRuns},
    {2, "SE", jv::se::kLength, "SE", R::kMeeting, C::kAllRuns},
    {3, "HR", jv::hr::kLength, "HR", R::kMeeting, C::kAllRuns},
    {4, "H1", jv::h1::kLength, "H1", R::kMeeting, C::kNever},
    {5, "H6", jv::h6::kLength, "H6", R::kMeeting, C::kNever},
    {6, "O1", jv::o1::kLength, "O1", R::kMeeting, C::kAllRuns},
    {7, "O2", jv::o2::kLength, "O2", R::kMeeting, C::kAllRuns},
    {8, "O3", jv::o3::kLength, "O3", R::kMeeting, C::kAllRuns},
    {9, "O4", jv::o4::kLength, "O4", R::kMeeting, C::kAllRuns},
    {10, "O5", jv::o5::kLength, "O5", R::kMeeting, C::kAllRuns},
    {11, "O6", jv::o6::kLength, "O6", R::kMeeting, C::kAllRuns},
    {12, "UM", jv::um::kLength, "UM", R::kBirthYearUM, C::kAllRuns, jv::um::kOlderLength},
    {13, "KS", jv::ks::kLength, "KS", R::kSingleFile, C::kAllRuns},
    {14, "CH", jv::ch::kLength, "CH", R::kSingleFile, C::kAllRuns},
    {15, "BR", jv::br::kLength, "BR", R::kSingleFile, C::kAllRuns, jv::br::kOlderLength},
    {16, "BN", jv::bn::kLength, "BN", R::kSingleFile, C::kAllRuns},
    {17, "HN", jv::hn::kLength, "HN", R::kBreedingNo, C::kAllRuns, jv::hn::kOlderLength},
    {18, "SK", jv::sk::kLength, "SK", R::kBirthYearSK, C::kAllRuns, jv::sk::kOlderLength},
    {19, "RC", jv::rc::kLength, "RC", R::kSingleFile, C::kAllRuns},
    {20, "HC", jv::hc::kLength, "HC", R::kYearMonth, C::kAllRuns},
    {21, "WH", jv::wh::kLength, "WH", R::kRaceDate, C::kQuickNewsOnly},
    {22, "WE", jv::we::kLength, "WE", R::kRaceDate, C::kQuickNewsOnly},
    {23, "AV", jv::av::kLength, "AV", R::kRaceDate, C::kQuickNewsOnly},
    {24, "JC", jv::jc::kLength, "JC", R::kRaceDate, C::kQuickNewsOnly},
    {25, "TC", jv::tc::kLength, "TC", R::kRaceDate, C::kQuickNewsOnly},
    {26, "CC", jv::cc::kLength, "CC", R::kRaceDate, C::kQuickNewsOnly},
    {27, "DM", jv::dm::kLength, "DM", R::kRaceDate, C::kNever},
    {28, "YS", jv::ys::kLength, "YS", R::kDayKeyYear, C::kAllRuns},
}};

// Fails the build if an entry is added, removed or moved without renumbering.
constexpr bool NumbersInOrder() {
  for (int i = 0; i < kRecordKindCount; ++i) {
    if (kKinds[static_cast<std::size_t>(i)].number != i) return false;
  }
  return true;
}
static_assert(NumbersInOrder());

// Parses `length` characters starting `offset` bytes into the record.
int Field(const char* record, int offset, int length) { return ParseFixedField(record + offset, length); }

}  // namespace

const std::array<TRecordKind, kRecordKindCount>& RecordKinds() { return kKinds; }

const TRecordKind* FindRecordKind(std::string_view record) {
  // Fewer than two characters cannot hold an id; the scan is linear over the 29 entries.
  if (record.size() < 2) return nullptr;
  for (const TRecordKind& kind : kKinds) {
    if (record[0] == kind.id[0] && record[1] == kind.id[1]) return &kind;
  }
  return nullptr;
}

// The range check makes any number a lookup key, with null for the out-of-range ones.
const TRecordKind* RecordKindOf(int number) {
  if (number < 0 || number >= kRecordKindCount) return nullptr;
  return &kKinds[static_cast<std::size_t>(number)];
}

int RecordFileNumber(const TRecordKind& kind, const char* record) {
  switch (kind.rule) {
    case R::kSingleFile:
      return 0;
    // Shares MeetingFileNumber with the readers, so records are stored in the file they later look
    // in.
    case R::kMeeting: {
      // The same rule the readers use to find a race's meeting file.
      TRaceID race;
      race.SetRaceKey(record + jv::kRaceKey.offset);
      return MeetingFileNumber(race);
    }
    case R::kRaceDate:
      return DateNumberFromText(record + jv::kRaceKey.offset);
    case R::kDayKeyYear:
      // The first 4 characters of the day key, its year.
      return Field(record, jv::kDayKey.offset, 4);
    case R::kBirthYearUM:
      return Field(record, jv::um::kBirthYear.offset, jv::um::kBirthYear.length);
    case R::kBirthYearSK:
      return Field(record, jv::sk::kBirthYear.offset, jv::sk::kBirthYear.length);
    case R::kBreedingNo:
      // Parsed wide before dividing: "1234567890" becomes 123456.
      return static_cast<int>(ParseFixedFieldWide(record + jv::hn::kBreedingNo.offset, jv::hn::kBreedingNo.length) / 10000);
    case R::kYearMonth:
      // An 8-character date such as "20250105" divided by 100 gives 202501.
      return Field(record, jv::hc::kDate.offset, jv::hc::kDate.length) / 100;
  }
  // Reached only for a rule value outside the enumerators.
  return 0;
}

std::string RecordFilePath(const TRecordKind& kind, int fileNumber) {
  // Built from the id, not from the folder column, for a single-file kind.
  if (kind.SingleFile()) return DataFolder() + kind.id + ".DAT";
  return NumberedFilePath(kind.folder, fileNumber);
}

std::string StagingFilePath(const TRecordKind& kind, int fileNumber) {
  // Appending to the full record path keeps each staging file beside its record file, one per file
  // number.
  return RecordFilePath(kind, fileNumber) + "~";
}
