/*
 * Reads jockey, trainer, breeder and owner master records, which have fixed lengths, into
 * TPersonMasterData and finds one person by code in the data folder. LookUpPersonMaster checks the
 * file and scans it record by record, comparing the field that CodeField gives, then hands the
 * first match to FromRecord. FromRecord trims the name fields with TrimmedField and fills the
 * summary arrays. Jockeys and trainers go through ReadPersonBlocks (three blocks, flat and jump);
 * breeders and owners go through ReadFlatBlocks (two blocks, flat only). Year and Count read those
 * arrays back with range checks.
 */
#include "database/person_master_data.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "app/file_problem.h"
#include "app/file_system.h"
#include "app/fixed_field.h"
#include "app/program_folder.h"
#include "app/sjis.h"
#include "database/record_fields.h"

namespace {

// Moves a block-relative field onto the record: a field at offset 4 in a block that starts at 100
// becomes offset 104, with the same length.
jv::TField At(int start, jv::TField field) { return {start + field.offset, field.length}; }

struct TNameFields {
  jv::TField name, name2, kana, shortName, latin;
};

// KS and CH: three summary blocks of both surfaces.
void ReadPersonBlocks(TPersonMasterData& data, const char* record, int start) {
  namespace ps = jv::person_summary;
  // The blocks lie back to back, block b starting kLength × b after `start`; block b fills index b
  // of each array, with surface index 0 for flat and 1 for jump.
  for (int b = 0; b < 3; ++b) {
    const int block = start + ps::kLength * b;
    const auto i = static_cast<std::size_t>(b);
    data.Years[i] = Number(record, At(block, ps::kYear));
    data.Prize[i][0] = WideNumber(record, At(block, ps::kFlatPrize));
    data.Prize[i][1] = WideNumber(record, At(block, ps::kJumpPrize));
    data.Added[i][0] = WideNumber(record, At(block, ps::kFlatAdded));
    data.Added[i][1] = WideNumber(record, At(block, ps::kJumpAdded));
    for (int k = 0; k < ps::kCountCount; ++k) {
      const auto place = static_cast<std::size_t>(k);
      const int flat = block + ps::kFlatCountsStart, jump = block + ps::kJumpCountsStart;
      data.Counts[i][0][place] = Number(record, jv::InBlock(flat, ps::kCountStride, k, ps::kCount));
      data.Counts[i][1][place] = Number(record, jv::InBlock(jump, ps::kCountStride, k, ps::kCount));
    }
  }
}

// BR and BN: this year into block 0 and the career into block 2, flat only.
void ReadFlatBlocks(TPersonMasterData& data, const char* record, int start) {
  namespace fs = jv::flat_summary;
  // Block 1 is never written here, and neither is surface 1 (jump) of any block, so those keep the
  // values the object already held.
  constexpr std::size_t kTarget[2] = {0, 2};
  for (int b = 0; b < 2; ++b) {
    const int block = start + fs::kLength * b;
    const std::size_t i = kTarget[b];
    data.Years[i] = Number(record, At(block, fs::kYear));
    data.Prize[i][0] = WideNumber(record, At(block, fs::kFlatPrize));
    data.Added[i][0] = WideNumber(record, At(block, fs::kFlatAdded));
    for (int k = 0; k < fs::kCountCount; ++k) {
      data.Counts[i][0][static_cast<std::size_t>(k)] =
          Number(record, jv::InBlock(block + fs::kCountsStart, fs::kCountStride, k, fs::kCount));
    }
  }
}

// The code field of each master kind; any other kind gets a field of length 0.
jv::TField CodeField(int kind) {
  switch (kind) {
    case kJockeyMaster: return jv::ks::kCode;
    case kTrainerMaster: return jv::ch::kCode;
    case kBreederMaster: return jv::br::kCode;
    case kOwnerMaster: return jv::bn::kCode;
    default: return {0, 0};
  }
}

}  // namespace

// Returns the field with its trailing blanks dropped; leading and inner blanks stay. The field is
// walked as Shift JIS, so a trail byte is never taken for a blank or split off. Blanks are the
// ASCII space and the full-width space 0x81 0x40. The walk stops at the field length or at a NUL.
// Example: in a 5-byte field holding "AB", a full-width space and a space, end stays 2 after B,
// and "AB" is returned.
std::string TrimmedField(const char* record, jv::TField field) {
  const char* text = record + field.offset;
  const int length = field.length;
  int end = 0;  // one past the last character that is not a blank
  int i = 0;
  while (i < length && text[i] != '\0') {
    const auto c = static_cast<unsigned char>(text[i]);
    // A lead byte in the field's last position, or one followed by NUL, counts as a one-byte
    // character, so the walk never reads past the field.
    const bool twoBytes = IsSjisLeadByte(c) && i + 1 < length && text[i + 1] != '\0';
    const bool blank =
        c == ' ' || (twoBytes && c == 0x81 && static_cast<unsigned char>(text[i + 1]) == 0x40);
    i += twoBytes ? 2 : 1;
    // `end` moves only past a non-blank character, so it always marks the end of the last one.
    if (!blank) end = i;
  }
  return std::string(text, static_cast<std::size_t>(end));
}

// An unknown kind returns the empty object before Kind and Code are set.
TPersonMasterData TPersonMasterData::FromRecord(int kind, const char* record) {
  TPersonMasterData data;
  switch (kind) {
    case kJockeyMaster: {
      namespace ks = jv::ks;
      data.Name = TrimmedField(record, ks::kName);
      // Jockey and trainer records carry one name field, so Name2 repeats Name.
      data.Name2 = data.Name;
      data.KanaName = TrimmedField(record, ks::kKanaName);
      data.ShortName = TrimmedField(record, ks::kShortName);
      data.LatinName = TrimmedField(record, ks::kLatinName);
      ReadPersonBlocks(data, record, ks::kSummaryStart);
      break;
    }
    case kTrainerMaster: {
      namespace ch = jv::ch;
      data.Name = TrimmedField(record, ch::kName);
      data.Name2 = data.Name;
      data.KanaName = TrimmedField(record, ch::kKanaName);
      data.ShortName = TrimmedField(record, ch::kShortName);
      data.LatinName = TrimmedField(record, ch::kLatinName);
      ReadPersonBlocks(data, record, ch::kSummaryStart);
      break;
    }
    case kBreederMaster: {
      namespace br = jv::br;
      data.Name = TrimmedField(record, br::kName);
      data.Name2 = TrimmedField(record, br::kName2);
      data.KanaName = TrimmedField(record, br::kKanaName);
      data.LatinName = TrimmedField(record, br::kLatinName);
      data.Address = TrimmedField(record, br::kAddress);
      ReadFlatBlocks(data, record, br::kSummaryStart);
      break;
    }
    case kOwnerMaster: {
      namespace bn = jv::bn;
      data.Name = TrimmedField(record, bn::kName);
      data.Name2 = TrimmedField(record, bn::kName2);
      data.KanaName = TrimmedField(record, bn::kKanaName);
      data.LatinName = TrimmedField(record, bn::kLatinName);
      data.Colours = TrimmedField(record, bn::kColours);
      ReadFlatBlocks(data, record, bn::kSummaryStart);
      break;
    }
    default:
      return data;
  }
  data.Kind = kind;
  data.Code = Number(record, CodeField(kind));
  return data;
}

int TPersonMasterData::Year(int block) const {
  // Only blocks 0-2 exist; any other index gives 0.
  if (block < 0 || block > 2) return 0;
  return Years[static_cast<std::size_t>(block)];
}

int TPersonMasterData::Count(int block, int surface, int place) const {
  if (block < 0 || block > 2 || surface < 0 || surface > 1) return 0;
  const auto& counts = Counts[static_cast<std::size_t>(block)][static_cast<std::size_t>(surface)];
  // A place outside 0-5 asks for the total over every place of the block and surface: counts 3, 1
  // and 2 with the rest 0 give 6.
  if (place >= 0 && place <= 5) return counts[static_cast<std::size_t>(place)];
  int sum = 0;
  for (int c : counts) sum += c;
  return sum;
}

const char* PersonMasterFileName(int kind) {
  switch (kind) {
    case kJockeyMaster: return "KS.DAT";
    case kTrainerMaster: return "CH.DAT";
    case kBreederMaster: return "BR.DAT";
    case kOwnerMaster: return "BN.DAT";
    default: return "";
  }
}

int PersonMasterRecordLength(int kind) {
  switch (kind) {
    case kJockeyMaster: return jv::ks::kLength;
    case kTrainerMaster: return jv::ch::kLength;
    case kBreederMaster: return jv::br::kLength;
    case kOwnerMaster: return jv::bn::kLength;
    default: return 0;
  }
}

TPersonMasterData LookUpPersonMaster(int kind, int code) {
  const int length = PersonMasterRecordLength(kind);
  // A code of 0 or below, or an unknown kind (record length 0), is not looked up.
  if (code <= 0 || length == 0) return {};
  const std::string path = DataFolder() + PersonMasterFileName(kind);
  struct stat st;
  // A missing file gives an empty result without a report; the failures below are reported.
  if (fsys::Stat(path, st) != 0) return {};
  if (!S_ISREG(st.st_mode)) {
    ReportFileProblem(path, 0);
    return {};
  }
  // A size that is not a whole number of records is reported with that size, since the file could
  // not be read record by record.
  if (st.st_size % length != 0) {
    ReportFileProblem(path, static_cast<std::int64_t>(st.st_size));
    return {};
  }
  std::ifstream in(FileSystemName(path), std::ios::binary);
  if (!in) {
    ReportFileProblem(path, 0);
    return {};
  }
  // One record at a time: the file is read only as far as the person.
  const jv::TField codeField = CodeField(kind);
  std::string record(static_cast<std::size_t>(length), ' ');
  // The first record with the code wins, so a later record with the same code is never read.
  while (in.read(record.data(), length)) {
    if (Number(record.data(), codeField) == code) {
      return TPersonMasterData::FromRecord(kind, record.data());
    }
  }
  // No record carries the code.
  return {};
}
