#include "database/record_generations.h"

#include <array>
#include <span>

#include "app/sjis.h"
#include "database/jv_records.h"

namespace {

enum class TWiden { kCopy, kNumber, kText };

// One piece of a record, in record order: `older` bytes in the older
// generation, `current` bytes in the current one.
struct TPiece {
  int older;
  int current;
  TWiden how;
};

constexpr TPiece Copy(int length) { return {length, length, TWiden::kCopy}; }
constexpr TPiece Number(int older, int current) { return {older, current, TWiden::kNumber}; }
constexpr TPiece Name(int older, int current) { return {older, current, TWiden::kText}; }

struct TTwoLayouts {
  const char* id;
  int olderLength;
  int currentLength;
  std::span<const TPiece> pieces;
};

// UM: head to coat; 14 ancestors (breeding number, name); affiliation,
// trainer and invitation; breeder code and name; the rest.
constexpr std::array<TPiece, 33> kUm = [] {
  std::array<TPiece, 33> p{};
  std::size_t i = 0;
  p[i++] = Copy(jv::um::kPedigreeStart);
  for (int k = 0; k < jv::um::kPedigreeCount; ++k) {
    p[i++] = Number(8, jv::um::kPedigreeNo.length);
    p[i++] = Copy(jv::um::kAncestorName.length);
  }
  p[i++] = Copy(34);  // affiliation 1, trainer code 5 and short name 8, invitation 20
  p[i++] = Number(6, jv::um::kBreederCode.length);
  p[i++] = Name(70, jv::um::kBreederName.length);
  p[i++] = Copy(jv::um::kOlderLength - 930);  // from the producing area, at 930 in the older record
  return p;
}();

// SK: head to import year; breeder code; area; 14 breeding numbers; CR LF.
constexpr std::array<TPiece, 18> kSk = [] {
  std::array<TPiece, 18> p{};
  std::size_t i = 0;
  p[i++] = Copy(jv::sk::kBreederCode.offset);
  p[i++] = Number(6, jv::sk::kBreederCode.length);
  p[i++] = Copy(jv::sk::kArea.length);
  for (int k = 0; k < jv::sk::kPedigreeCount; ++k) p[i++] = Number(8, jv::sk::kPedigreeNo.length);
  p[i++] = Copy(jv::kLineEndLength);
  return p;
}();

// HN: head; own breeding number; reserve to area; sire; dam; CR LF.
constexpr std::array<TPiece, 6> kHn{Copy(jv::hn::kBreedingNo.offset), Number(8, jv::hn::kBreedingNo.length),
                                     Copy(208) /* reserve 8 to area 20 */, Number(8, jv::hn::kSire.length),
                                     Number(8, jv::hn::kDam.length),      Copy(jv::kLineEndLength)};

// BR: head; code; the three name forms; the rest.
constexpr std::array<TPiece, 6> kBr{Copy(jv::br::kCode.offset),           Number(6, jv::br::kCode.length),
                                     Name(70, jv::br::kName.length),       Name(70, jv::br::kName2.length),
                                     Name(70, jv::br::kKanaName.length),
                                     Copy(jv::br::kOlderLength - 227) /* from the Latin name, at 227 */};

constexpr TTwoLayouts kGenerations[] = {
    {"UM", jv::um::kOlderLength, jv::um::kLength, kUm},
    {"SK", jv::sk::kOlderLength, jv::sk::kLength, kSk},
    {"HN", jv::hn::kOlderLength, jv::hn::kLength, kHn},
    {"BR", jv::br::kOlderLength, jv::br::kLength, kBr},
};

// Where piece `index` starts in the current generation.
constexpr int CurrentOffset(std::span<const TPiece> pieces, std::size_t index) {
  int at = 0;
  for (std::size_t i = 0; i < index; ++i) at += pieces[i].current;
  return at;
}

constexpr bool Whole(const TTwoLayouts& g) {
  int older = 0, current = 0;
  for (const TPiece& p : g.pieces) {
    if (p.older <= 0 || p.current < p.older) return false;
    older += p.older;
    current += p.current;
  }
  return older == g.olderLength && current == g.currentLength;
}

static_assert(Whole(kGenerations[0]) && Whole(kGenerations[1]) && Whole(kGenerations[2]) && Whole(kGenerations[3]));
// The widened pieces land on the current fields.
static_assert(CurrentOffset(kUm, 1) == jv::um::kPedigreeStart);
static_assert(CurrentOffset(kUm, 3) == jv::um::kPedigreeStart + jv::um::kPedigreeStride);
static_assert(CurrentOffset(kUm, 29) == jv::um::kPedigreeStart + jv::um::kPedigreeStride * jv::um::kPedigreeCount);
static_assert(CurrentOffset(kUm, 30) == jv::um::kBreederCode.offset);
static_assert(CurrentOffset(kUm, 31) == jv::um::kBreederName.offset);
static_assert(CurrentOffset(kUm, 32) == jv::um::kArea.offset);
static_assert(CurrentOffset(kSk, 1) == jv::sk::kBreederCode.offset && CurrentOffset(kSk, 3) == jv::sk::kPedigreeStart);
static_assert(CurrentOffset(kHn, 1) == jv::hn::kBreedingNo.offset && CurrentOffset(kHn, 3) == jv::hn::kSire.offset &&
              CurrentOffset(kHn, 4) == jv::hn::kDam.offset);
static_assert(CurrentOffset(kBr, 1) == jv::br::kCode.offset && CurrentOffset(kBr, 2) == jv::br::kName.offset &&
              CurrentOffset(kBr, 3) == jv::br::kName2.offset && CurrentOffset(kBr, 4) == jv::br::kKanaName.offset &&
              CurrentOffset(kBr, 5) == jv::br::kLatinName.offset);

const TTwoLayouts* GenerationOf(std::string_view record) {
  if (record.size() < 2) return nullptr;
  for (const TTwoLayouts& g : kGenerations) {
    if (record[0] == g.id[0] && record[1] == g.id[1]) return &g;
  }
  return nullptr;
}

bool AllBlank(std::string_view field) { return field.find_first_not_of(' ') == std::string_view::npos; }

// Whether the last character of a field is a full-width one (a full-width
// blank of the padding, or a name that fills the field).
bool EndsFullWidth(std::string_view field) {
  std::size_t at = 0;
  bool wide = false;
  while (at < field.size()) {
    wide = IsSjisLeadByte(static_cast<unsigned char>(field[at])) && at + 1 < field.size();
    at += wide ? 2 : 1;
  }
  return wide;
}

void Widen(const TPiece& piece, std::string_view field, std::string& out) {
  const std::size_t extra = static_cast<std::size_t>(piece.current - piece.older);
  switch (piece.how) {
    case TWiden::kCopy:
      out.append(field);
      break;
    case TWiden::kNumber:
      out.append(extra, AllBlank(field) ? ' ' : '0');
      out.append(field);
      break;
    case TWiden::kText:
      // JV-Data pads a full-width text with full-width blanks, any other
      // with blanks; the widened field keeps to the way it was padded.
      out.append(field);
      if (EndsFullWidth(field) && extra % 2 == 0) {
        for (std::size_t i = 0; i < extra; i += 2) out.append("\x81\x40");
      } else {
        out.append(extra, ' ');
      }
      break;
  }
}

void Narrow(const TPiece& piece, std::string_view field, std::string& out) {
  const std::size_t older = static_cast<std::size_t>(piece.older);
  switch (piece.how) {
    case TWiden::kCopy:
      out.append(field);
      break;
    case TWiden::kNumber:
      out.append(field.substr(field.size() - older));
      break;
    case TWiden::kText: {
      const std::size_t keep = SjisCutLength(field, older);
      out.append(field.substr(0, keep));
      out.append(older - keep, ' ');
      break;
    }
  }
}

// The record rebuilt piece by piece, from the older generation or to it.
template <typename Step>
std::string Rebuild(const TTwoLayouts& g, std::string_view record, bool fromOlder, Step step) {
  std::string out;
  out.reserve(static_cast<std::size_t>(fromOlder ? g.currentLength : g.olderLength));
  std::size_t at = 0;
  for (const TPiece& piece : g.pieces) {
    const auto length = static_cast<std::size_t>(fromOlder ? piece.older : piece.current);
    step(piece, record.substr(at, length), out);
    at += length;
  }
  return out;
}

}  // namespace

bool IsOlderGeneration(std::string_view record) {
  const TTwoLayouts* g = GenerationOf(record);
  if (g == nullptr || record.size() < static_cast<std::size_t>(g->olderLength)) return false;
  const auto end = static_cast<std::size_t>(g->olderLength);
  return record[end - 2] == '\r' && record[end - 1] == '\n';
}

std::string ToCurrentGeneration(std::string_view record) {
  const TTwoLayouts* g = GenerationOf(record);
  if (g == nullptr || record.size() != static_cast<std::size_t>(g->olderLength)) return std::string(record);
  return Rebuild(*g, record, true, Widen);
}

std::string ToOlderGeneration(std::string_view record) {
  const TTwoLayouts* g = GenerationOf(record);
  if (g == nullptr || record.size() != static_cast<std::size_t>(g->currentLength)) return std::string(record);
  return Rebuild(*g, record, false, Narrow);
}
