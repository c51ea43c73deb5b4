/*
 * Holds one race's odds by bet type and combination, filled from JV-Data odds records (O1, O2–O6),
 * vote-count records (H1, H6) or predicted-odds records (KOL). Each entry keeps an odds range, Low
 * and High as odds × 10 with -1 for unset, and a vote count. Odds missing when asked for are
 * worked out from the votes and the type's pool. An O2–O6 list whose combinations are strictly
 * ascending is kept as raw text and binary-searched in place; it is expanded into entries only
 * when its type is touched through Entry, merged again, or all entries are asked for.
 * FinishPredicted derives votes for the other types from predicted win and pair odds.
 */
#include "database/odds_data.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <limits>
#include <utility>

#include "app/fixed_field.h"
#include "database/jv_records.h"
#include "database/record_fields.h"

namespace {

// These numbers key TypeInfo and give each type's bit in typesWithEntries_; FinishPredicted reads
// the type back from an entry key by dividing it by 1000000.
constexpr int kWin = 0, kPlace = 1, kBracket = 2, kQuinella = 3, kWide = 4, kExacta = 5, kTrio = 6,
              kTrifecta = 7;

// The notional pool of predicted odds, in votes.
constexpr double kPredictedPool = 100000000.0;

// Truncates toward zero, so a negative product rounds up, e.g. -2.7 gives -2.
std::int64_t Trunc(double x) { return static_cast<std::int64_t>(x); }

// Odds × 10 from the amounts G (after the take), S (the 単勝 bonus) and v,
// by the year rule.
std::int64_t YearRule(std::int64_t g, std::int64_t s, std::int64_t votes, int year) {
  // r is a tenth of the amount by which G exceeds votes × 10, and it comes off G before the
  // division. E.g. G 8200, S 0, 100 votes, 2010: r = 720, (8200 − 720) / 100 = 74, odds 7.4.
  std::int64_t r = Trunc(static_cast<double>(g - votes * 10) * 0.1);
  // Before 2005, S is divided on its own, so each part truncates apart. E.g. G 8200, S 500, 300
  // votes: r = 520; before 2005 7680/300 + 500/300 = 25 + 1 = 26, from 2005 8180/300 = 27.
  return year < 2005 ? (g - r) / votes + s / votes : (g + s - r) / votes;
}

// Every parser returns an empty set for a record shorter than its layout, so the fixed offsets
// read later stay inside the text.
bool Fits(std::string_view record, int length) { return record.size() >= static_cast<std::size_t>(length); }

// A vote count (up to 11 digits, beyond 32 bits).
std::int64_t VoteCount(std::string_view record, jv::TField f) { return WideNumber(record.data(), f); }

// Any byte but '1', a blank included, reads as not set.
bool Flag(std::string_view record, int offset) { return record[static_cast<std::size_t>(offset)] == '1'; }

// The race key and data kind at their places in a JV-Data record.
void ReadHead(TOddsData& odds, std::string_view record) {
  odds.SetRaceKey(record.data() + jv::kRaceKey.offset);
  odds.DataKind = Number(record, jv::kDataKind);
}

// A one-digit-per-frame 枠連 pair ("18") as a combination number (108).
int FramePair(int pair) { return pair / 10 * 100 + pair % 10; }

// The horse numbers of a combination number.
std::array<int, 3> Numbers(int combination) {
  // Combination numbers hold two digits per horse: 10203 gives 1, 2, 3; 102 gives 1, 2, 0; a
  // single horse 7 gives 7, 0, 0.
  if (combination >= 10000) return {combination / 10000, combination / 100 % 100, combination % 100};
  if (combination >= 100) return {combination / 100, combination % 100, 0};
  return {combination, 0, 0};
}

// Widens the odds range of an entry by odds × 10 (held to 32 bits, and to
// at least 1.0 when above 0).
void Widen(TOddsEntry& entry, std::int64_t odds10) {
  // Odds beyond int32 are pinned at its limits before narrowing. Any positive value below 10 is
  // raised to 10, while 0 and negatives pass unchanged. Low or High of -1 means no value yet, so
  // the first call sets both and later calls only widen the range.
  std::int64_t a = std::clamp<std::int64_t>(odds10, std::numeric_limits<std::int32_t>::min(),
                                            std::numeric_limits<std::int32_t>::max());
  if (a > 0) a = std::max<std::int64_t>(a, 10);
  const auto value = static_cast<std::int32_t>(a);
  entry.Low = entry.Low == -1 ? value : std::min(entry.Low, value);
  entry.High = entry.High == -1 ? value : std::max(entry.High, value);
}

// Racecourse codes by KOL racecourse number; "00" is none.
constexpr std::array<const char*, 100> kKolVenueCodes = [] {
  std::array<const char*, 100> codes{};
  constexpr const char* jra[] = {"08", "09", "07", "10", "05", "06", "03", "04", "01", "02", "44",
                                 "45", "43", "42", "32", "34", "33", "00", "31", "47", "46", "56",
                                 "40", "55", "57", "41", "54", "39", "37", "36", "38", "49", "52",
                                 "35", "48", "58", "59", "50", "53", "51", "61", "60", "30"};
  constexpr const char* abroad[] = {"G0", "A4", "A6", "A8", "B2", "C7", "B8", "C0", "C2",
                                    "B6", "C2", "B4", "F2", "E2", "E4", "M0", "D0", "G2"};
  // Every number neither list reaches stays "00"; the second list fills numbers from 60 up.
  for (auto& code : codes) code = "00";
  for (std::size_t i = 0; i < std::size(jra); ++i) codes[i] = jra[i];
  for (std::size_t i = 0; i < std::size(abroad); ++i) codes[60 + i] = abroad[i];
  return codes;
}();

// A KOL odds text: none for "-" (and `slash` "/"), `beyond` for "*",
// otherwise the number × 0.1.
double KolOdds(std::string_view record, jv::TField f, bool slash, double beyond) {
  // Only the first byte decides: "-" is no odds, "/" too where slash is set, and "*" gives
  // `beyond`. Anything else is the field's number × 0.1, e.g. 123 gives 12.3. FromKol stores only
  // values above 0.
  char first = record[static_cast<std::size_t>(f.offset)];
  if (first == '-' || (slash && first == '/')) return 0;
  if (first == '*') return beyond;
  return Number(record, f) * 0.1;
}

// Odds × 10 as stored from odds: + 0.1 against the binary fraction, then
// truncated.
std::int64_t OddsTenths(double odds) { return Trunc(odds * 10 + 0.1); }

// Whether a number can be a combination: one of any more digits would
// stand in the key of another bet type.
bool IsCombination(int combination) { return combination >= 0 && combination < 1000000; }

// Every one of O2-O6: a sale flag at 39, then entries of a combination and
// the odds (ワイド: the lowest and the highest).
struct TListLayout {
  // Offsets and counts of one O-record type's entry list; combination, low and high are fields of
  // an entry at start + stride × slot. For every layout but the ワイド one, high is the same field as
  // low, which is how StoreList and GetOdds tell whether a second value exists.
  int length, betType, start, stride, count;
  jv::TField combination, low, high;
};
// Indexed by record kind − 2, so O2..O6 sit at 0..4; ListLayout gives null for any other kind.
constexpr TListLayout kListLayouts[] = {
    {jv::o2::kLength, kQuinella, jv::o2::kEntryStart, jv::o2::kEntryStride, jv::o2::kEntryCount,
     jv::o2::kCombination, jv::o2::kOdds, jv::o2::kOdds},
    {jv::o3::kLength, kWide, jv::o3::kEntryStart, jv::o3::kEntryStride, jv::o3::kEntryCount, jv::o3::kCombination,
     jv::o3::kOddsLow, jv::o3::kOddsHigh},
    {jv::o4::kLength, kExacta, jv::o4::kEntryStart, jv::o4::kEntryStride, jv::o4::kEntryCount,
     jv::o4::kCombination, jv::o4::kOdds, jv::o4::kOdds},
    {jv::o5::kLength, kTrio, jv::o5::kEntryStart, jv::o5::kEntryStride, jv::o5::kEntryCount, jv::o5::kCombination,
     jv::o5::kOdds, jv::o5::kOdds},
    {jv::o6::kLength, kTrifecta, jv::o6::kEntryStart, jv::o6::kEntryStride, jv::o6::kEntryCount,
     jv::o6::kCombination, jv::o6::kOdds, jv::o6::kOdds},
};
// MergeOdds reads the sale flag through the O2 field for every kind, which these equalities make
// right.
static_assert(jv::o2::kSaleFlag == jv::o6::kSaleFlag && jv::o3::kSaleFlag == jv::o5::kSaleFlag &&
              jv::o4::kSaleFlag == jv::o2::kSaleFlag);

// Checked at compile time: the last slot's combination field plus the eight bytes SlotBytes reads
// end within the record length, so the wide read stays inside any record that Fits.
static_assert([] {
  for (const TListLayout& l : kListLayouts) {
    if (l.start + l.stride * (l.count - 1) + l.combination.offset + 8 > l.length) return false;
  }
  return true;
}());

const TListLayout* ListLayout(int kind) { return kind >= 2 && kind <= 6 ? &kListLayouts[kind - 2] : nullptr; }

// The combination field of slot `i` of a list.
const char* SlotCombination(std::string_view record, const TListLayout& l, int i) {
  // Points into the record unchecked; the assertion above keeps every slot's field inside a record
  // that Fits its layout.
  return record.data() + l.start + l.stride * i + l.combination.offset;
}

// The combination field of a slot as a number whose bytes, high to low,
// are the field's bytes, first to last: fields of equal width compare as
// their texts do. Eight bytes are read: every list's last combination field
// is followed by its odds.
template <int Width>
std::uint64_t SlotBytes(const char* field) {
  std::uint64_t value;
  // memcpy reads the eight bytes without needing alignment.
  std::memcpy(&value, field, sizeof value);
  // Swapping on little-endian machines puts the field's first byte highest. The shift then drops
  // the 8 − Width bytes past the field, e.g. "0102" becomes 0x30313032.
  if constexpr (std::endian::native == std::endian::little) value = __builtin_bswap64(value);
  return value >> (64 - 8 * Width);
}

// The same byte `c` in each of `Width` bytes.
template <int Width>
constexpr std::uint64_t Repeated(unsigned char c) {
  std::uint64_t value = 0;
  // E.g. Repeated<4>(0x30) is 0x30303030.
  for (int k = 0; k < Width; ++k) value = value << 8 | c;
  return value;
}

// Whether every byte is a digit: its high half 3, and adding 6 to its low
// half does not carry.
template <int Width>
bool AllDigits(std::uint64_t bytes) {
  constexpr std::uint64_t high = Repeated<Width>(0xF0), three = Repeated<Width>(0x30);
  // A digit byte is 0x30..0x39. After the first test passes, each byte is 0x30..0x3F, and adding 6
  // moves 0x3A..0x3F to 0x40 and up while '9' becomes only 0x3F. No sum reaches 0x100, so no carry
  // leaks into the next byte.
  return (bytes & high) == three && ((bytes + Repeated<Width>(0x06)) & high) == three;
}

// The number of leading slots whose combinations are digits, not all
// zeros, in strictly ascending order, when every slot after them is blank
// or zeros (and so no combination); -1 for any other list. Fields of equal
// width that hold only digits compare as their numbers do.
template <int Width>
int AscendingSlotsOf(std::string_view record, const TListLayout& l) {
  constexpr std::uint64_t zeros = Repeated<Width>('0'), blanks = Repeated<Width>(' ');
  // Starts at 0, below any digit text, so the first slot always passes the order test.
  std::uint64_t previous = 0;
  int i = 0;
  // First pass: counts slots that hold digits other than all zeros, each greater than the one
  // before; a repeat or a drop gives -1.
  for (; i < l.count; ++i) {
    const std::uint64_t bytes = SlotBytes<Width>(SlotCombination(record, l, i));
    if (!AllDigits<Width>(bytes) || bytes == zeros) break;
    if (bytes <= previous) return -1;
    previous = bytes;
  }
  const int ascending = i;
  // Second pass: every later slot may hold only blanks and zeros in any mix. Any other byte gives
  // -1, so a list with a combination after a gap is stored in full instead of kept.
  for (; i < l.count; ++i) {
    const std::uint64_t bytes = SlotBytes<Width>(SlotCombination(record, l, i));
    if (bytes == blanks || bytes == zeros) continue;
    for (int k = 0; k < Width; ++k) {
      const unsigned char c = static_cast<unsigned char>(bytes >> (8 * (Width - 1 - k)));
      if (c != ' ' && c != '0') return -1;
    }
  }
  return ascending;
}

int AscendingSlots(std::string_view record, const TListLayout& l) {
  // Only 4- and 6-byte combination fields are searched in place; any other width gives -1, which
  // makes MergeOdds store the list.
  switch (l.combination.length) {
    case 4: return AscendingSlotsOf<4>(record, l);
    case 6: return AscendingSlotsOf<6>(record, l);
    default: return -1;
  }
}

// Stores every combination of a list, in slot order.
void StoreList(TOddsData& odds, const TListLayout& l, std::string_view record) {
  for (int i = 0; i < l.count; ++i) {
    int combination = Number(record, jv::InBlock(l.start, l.stride, i, l.combination));
    // A combination that reads 0 marks an empty slot.
    if (combination == 0) continue;
    odds.StoreOdds(l.betType, combination, Number(record, jv::InBlock(l.start, l.stride, i, l.low)) * 0.1);
    // ワイド stores its low and high through two calls, which Widen joins into one range.
    if (l.high != l.low)
      odds.StoreOdds(l.betType, combination, Number(record, jv::InBlock(l.start, l.stride, i, l.high)) * 0.1);
  }
}

// The slot of a combination among the first `slots` of an ascending list;
// -1 when it is not there.
int FindSlot(std::string_view record, const TListLayout& l, int slots, int combination) {
  char text[8];
  const int width = l.combination.length;
  // The number is written back as zero-padded text of the field's width, e.g. 102 in width 4 as
  // "0102", so memcmp orders it as AscendingSlotsOf ordered the slots.
  for (int k = width - 1; k >= 0; --k, combination /= 10) text[k] = static_cast<char>('0' + combination % 10);
  // Binary search over [low, high) among the first `slots` slots, which AscendingSlotsOf proved
  // strictly ascending.
  int low = 0, high = slots;
  while (low < high) {
    const int middle = (low + high) / 2;
    const int order = std::memcmp(SlotCombination(record, l, middle), text, static_cast<std::size_t>(width));
    if (order == 0) return middle;
    if (order < 0) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return -1;
}

}  // namespace

// ---------------------------------------------------------------------------
// Odds from votes.

std::int64_t SingleOddsFromVotes(int betType, std::int64_t votes, std::int64_t pool, int year) {
  // No votes gives 0 odds, which also keeps YearRule from dividing by zero or a negative count.
  if (votes <= 0) return 0;
  const std::int64_t p = pool * 10;
  const std::int64_t g = Trunc(static_cast<double>(p) * 0.82);
  // Amounts are in tenths. E.g. pool 1000, 100 votes, win, 2010: p = 10000, G = 8200, S = 500, r =
  // 720, (8200 + 500 − 720) / 100 = 79, odds 7.9.
  const std::int64_t s = betType == kWin ? Trunc(static_cast<double>(p) * 0.05) : 0;
  return YearRule(g, s, votes, year);
}

std::int64_t PlaceOddsFromVotes(std::int64_t votes, std::int64_t pool, std::int64_t other, int year) {
  if (votes <= 0) return 0;
  // The pool less this horse and the other placed horse is split in two, and this horse's own
  // votes are added back; S comes from half the whole pool. E.g. pool 1000, votes 100, other 200:
  // q = 7000 / 2 + 1000 = 4500.
  const std::int64_t q = ((pool - votes - other) * 10) / 2 + votes * 10;
  const std::int64_t s = Trunc(static_cast<double>((pool * 10) / 2) * 0.05);
  return YearRule(Trunc(static_cast<double>(q) * 0.82), s, votes, year);
}

std::int64_t PlaceOddsFromVotes(std::int64_t votes, std::int64_t pool, std::int64_t other1, std::int64_t other2,
                                int year) {
  if (votes <= 0) return 0;
  // With three placed horses the rest is split in three, e.g. pool 1000, votes 100, others 200 and
  // 100: q = 6000 / 3 + 1000 = 3000.
  const std::int64_t q = (pool - votes - other1 - other2) * 10 / 3 + votes * 10;
  const std::int64_t s = Trunc(static_cast<double>(pool * 10 / 3) * 0.05);
  return YearRule(Trunc(static_cast<double>(q) * 0.82), s, votes, year);
}

// Works like the three-way place rule but without S and without the year rule, so the year plays
// no part.
std::int64_t WideOddsFromVotes(std::int64_t votes, std::int64_t pool, std::int64_t va, std::int64_t vb) {
  if (votes <= 0) return 0;
  const std::int64_t q = (pool - votes - va - vb) * 10 / 3 + votes * 10;
  const std::int64_t g = Trunc(static_cast<double>(q) * 0.82);
  const std::int64_t r = Trunc(static_cast<double>(g - votes * 10) * 0.1);
  return (g - r) / votes;
}

int KolVenue(int kolVenueIndex) {
  // Indexes outside 0..99 give 0.
  if (kolVenueIndex < 0 || kolVenueIndex >= static_cast<int>(kKolVenueCodes.size())) return 0;
  return ParseFixedField(kKolVenueCodes[static_cast<std::size_t>(kolVenueIndex)], 2);
}

// ---------------------------------------------------------------------------
// Entries.

TOddsEntry& TOddsData::Entry(int betType, int combination) {
  // Touching a type first expands its kept list, if any, into entries. Without that, GetOdds would
  // keep answering from the kept text and miss what is stored now.
  if (!kept_.empty()) ReadKeptList(betType);
  std::int64_t& info = TypeInfo[betType];
  // An existing sale value or pool is kept; only 0 becomes 1, marking that the type has entries.
  if (info == 0) info = 1;
  // This bit makes MergeOdds store, not keep, a later list of the type; types beyond 31 get no
  // bit.
  if (betType >= 0 && betType < 32) typesWithEntries_ |= 1u << betType;
  return entries_[Key(betType, combination)];
}

void TOddsData::StoreOdds(int betType, int combination, double odds) {
  StoreOdds10(betType, combination, OddsTenths(odds));
}

void TOddsData::StoreOdds10(int betType, int combination, std::int64_t odds10) {
  // Numbers outside 0..999999 are dropped, since a combination field can hold no more than six
  // digits.
  if (IsCombination(combination)) Widen(Entry(betType, combination), odds10);
}

void TOddsData::SetVotes(int betType, int combination, std::int64_t votes) {
  if (IsCombination(combination)) Entry(betType, combination).Votes = votes;
}

std::int64_t TOddsData::Votes(int betType, int combination) const {
  // Kept lists hold odds, never votes.
  if (!IsCombination(combination)) return 0;
  auto it = entries_.find(Key(betType, combination));
  return it == entries_.end() ? 0 : it->second.Votes;
}

std::int64_t TOddsData::TypeValue(int betType) const {
  auto it = TypeInfo.find(betType);
  return it == TypeInfo.end() ? 0 : it->second;
}

double TOddsData::GetOdds(int betType, int combination, int which) {
  // -1 means the type was never seen; 0 means it was seen but this combination has no odds.
  if (TypeInfo.find(betType) == TypeInfo.end()) return -1;
  // While a type's list is kept, the answer comes from the record text and entries are left
  // untouched; each call decodes the slot again into a scratch entry.
  if (const TKeptList* list = kept_.empty() ? nullptr : KeptList(betType)) {
    const TListLayout& l = *ListLayout(list->kind);
    // Nothing else of the type is stored.
    if (combination <= 0 || combination >= (l.combination.length == 4 ? 10000 : 1000000)) return 0;
    // Combinations wider than the field cannot match, e.g. 10203 against a 4-byte field, so they
    // give 0 before the search.
    const int slot = FindSlot(list->record, l, list->ascending, combination);
    if (slot < 0) return 0;
    TOddsEntry entry;
    const char* at = list->record.data() + l.start + l.stride * slot;
    // Decoding goes through OddsTenths and Widen as StoreList does, so a kept list answers as it
    // will once stored, the floor at 1.0 included.
    Widen(entry, OddsTenths(Number(at, l.low) * 0.1));
    if (l.high != l.low) Widen(entry, OddsTenths(Number(at, l.high) * 0.1));
    return (which == 0 ? entry.Low : entry.High) * 0.1;
  }
  if (!IsCombination(combination)) return 0;
  auto it = entries_.find(Key(betType, combination));
  if (it == entries_.end()) return 0;
  TOddsEntry& entry = it->second;
  // Low of -1 means nothing was stored, so the odds are worked out from the votes once and cached
  // in the entry; ComputeOdds always leaves Low at 0 or above.
  if (entry.Low == -1) ComputeOdds(betType, combination, entry);
  return (which == 0 ? entry.Low : entry.High) * 0.1;
}

void TOddsData::ComputeOdds(int betType, int combination, TOddsEntry& entry) {
  const std::int64_t v = entry.Votes;
  // The pool is the type's TypeInfo value, which FromH1 and MergeH6 set to sold less refunded
  // votes and FinishPredicted builds as a sum.
  const std::int64_t pool = TypeValue(betType);
  auto store = [&entry](std::int64_t odds10) { Widen(entry, odds10); };
  if (v > 0 && betType == kPlace) {
    // Place odds form a range over every choice of other placed horses 1..28 that have votes: one
    // other horse when PlaceCount is 2, otherwise each pair i < j. The horse itself reads 0 votes
    // and is skipped.
    for (int i = 1; i <= 28; ++i) {
      const std::int64_t vi = i == combination ? 0 : Votes(kPlace, i);
      if (vi <= 0) continue;
      if (PlaceCount == 2) {
        store(PlaceOddsFromVotes(v, pool, vi, Year));
        continue;
      }
      for (int j = i + 1; j <= 28; ++j) {
        const std::int64_t vj = j == combination ? 0 : Votes(kPlace, j);
        if (vj > 0) store(PlaceOddsFromVotes(v, pool, vi, vj, Year));
      }
    }
  } else if (v > 0 && betType == kWide) {
    const int a = combination / 100, b = combination % 100;
    // A ワイド pair a-b is met with each third horse r of 1..18, and both of r's pairs need votes;
    // their keys put the lower number first, e.g. 305 with r 1 reads 103 and 105.
    for (int r = 1; r <= 18; ++r) {
      if (r == a || r == b) continue;
      const std::int64_t va = Votes(kWide, std::min(a, r) * 100 + std::max(a, r));
      const std::int64_t vb = Votes(kWide, std::min(b, r) * 100 + std::max(b, r));
      if (va > 0 && vb > 0) store(WideOddsFromVotes(v, pool, va, vb));
    }
  } else if (v > 0) {
    store(SingleOddsFromVotes(betType, v, pool, Year));
  }
  // No votes, or no other horses to be placed with: no odds.
  if (entry.Low == -1) store(0);
}

// ---------------------------------------------------------------------------
// Announced odds.

TOddsData TOddsData::FromO1(std::string_view record) {
  namespace o1 = jv::o1;
  TOddsData odds;
  // A short record gives an empty set with no race key.
  if (!Fits(record, o1::kLength)) return odds;
  ReadHead(odds, record);
  odds.AnnounceTime = Number(record, o1::kAnnounceTime);
  odds.PlaceCount = Number(record, o1::kPlaceCount);
  // TypeInfo for 単勝, 複勝 and 枠連 holds the record's sale values; Entry lifts a 0 to 1 once a
  // combination is stored.
  odds.TypeInfo[kWin] = Number(record, o1::kSaleWin);
  odds.TypeInfo[kPlace] = Number(record, o1::kSalePlace);
  odds.TypeInfo[kBracket] = Number(record, o1::kSaleBracket);
  for (int i = 0; i < o1::kWinOddsCount; ++i) {
    int h = Number(record, jv::InBlock(o1::kWinOddsStart, o1::kWinOddsStride, i, o1::kWinHorseNo));
    // Horse number 0 marks an unused slot.
    if (h == 0) continue;
    odds.StoreOdds(kWin, h, Number(record, jv::InBlock(o1::kWinOddsStart, o1::kWinOddsStride, i, o1::kWinOdds)) * 0.1);
  }
  for (int i = 0; i < o1::kPlaceOddsCount; ++i) {
    auto field = [i](jv::TField f) { return jv::InBlock(o1::kPlaceOddsStart, o1::kPlaceOddsStride, i, f); };
    int h = Number(record, field(o1::kPlaceHorseNo));
    if (h == 0) continue;
    // Low and high place odds go into one entry, and Widen keeps them as its range whatever order
    // they come in.
    odds.StoreOdds(kPlace, h, Number(record, field(o1::kPlaceOddsLow)) * 0.1);
    odds.StoreOdds(kPlace, h, Number(record, field(o1::kPlaceOddsHigh)) * 0.1);
  }
  for (int i = 0; i < o1::kBracketOddsCount; ++i) {
    auto field = [i](jv::TField f) { return jv::InBlock(o1::kBracketOddsStart, o1::kBracketOddsStride, i, f); };
    int pair = Number(record, field(o1::kBracketPair));
    if (pair == 0) continue;
    // The one-digit-per-frame pair becomes the two-digit combination form, e.g. 18 becomes 108,
    // the form FromKol and FromH1 use.
    odds.StoreOdds(kBracket, FramePair(pair), Number(record, field(o1::kBracketOdds)) * 0.1);
  }
  return odds;
}

void TOddsData::MergeOdds(int kind, std::string record) {
  const TListLayout* l = ListLayout(kind);
  if (l == nullptr || !Fits(record, l->length)) return;
  const int saleFlag = Number(record, jv::o2::kSaleFlag);
  // A type that already has entries or a kept list is stored at once, so kept_ never holds two
  // lists of one type.
  const bool stored = (typesWithEntries_ & (1u << l->betType)) != 0 || KeptList(l->betType) != nullptr;
  const int slots = stored ? -1 : AscendingSlots(record, *l);
  if (slots < 0) {
    // A second record of the type, or one out of order: stored now, as the
    // first one is.
    ReadKeptList(l->betType);
    // The later record's sale flag replaces the earlier one; Entry lifts 0 to 1 if any combination
    // is stored.
    TypeInfo[l->betType] = saleFlag;
    StoreList(*this, *l, record);
    return;
  }
  // A type gets 1 with its first entry, as when stored.
  TypeInfo[l->betType] = slots > 0 && saleFlag == 0 ? 1 : saleFlag;
  // The record text is moved in whole; slots counts the searchable slots, 0 for a list with none.
  kept_.push_back(TKeptList{kind, slots, std::move(record)});
}

const TOddsData::TKeptList* TOddsData::KeptList(int betType) const {
  for (const TKeptList& list : kept_) {
    // kept_ holds at most one list per type, so the first match is the only one.
    if (ListLayout(list.kind)->betType == betType) return &list;
  }
  return nullptr;
}

void TOddsData::ReadKeptList(int betType) {
  for (std::size_t i = 0; i < kept_.size(); ++i) {
    const TListLayout& l = *ListLayout(kept_[i].kind);
    if (l.betType != betType) continue;
    // The record is moved out and its list erased before StoreList runs. StoreList calls Entry,
    // which would otherwise find the same list and expand it again without end.
    const std::string record = std::move(kept_[i].record);
    kept_.erase(kept_.begin() + static_cast<std::ptrdiff_t>(i));
    StoreList(*this, l, record);
    return;
  }
}

const std::unordered_map<int, TOddsEntry>& TOddsData::AllEntries() {
  while (!kept_.empty()) ReadKeptList(ListLayout(kept_.front().kind)->betType);
  return entries_;
}

// ---------------------------------------------------------------------------
// Vote counts.

TOddsData TOddsData::FromH1(std::string_view record) {
  namespace h1 = jv::h1;
  TOddsData odds;
  if (!Fits(record, h1::kLength)) return odds;
  ReadHead(odds, record);
  odds.PlaceCount = Number(record, h1::kPlaceCount);
  // Indexed by horse number 1..28. Slot 0 stays false, as do numbers beyond kRefundHorseCount.
  std::array<bool, 29> refunded{};
  for (int n = 1; n <= h1::kRefundHorseCount; ++n) refunded[static_cast<std::size_t>(n)] = Flag(record, h1::kRefundHorseStart + n - 1);
  std::array<bool, 9> frameRefunded{}, sameFrameRefunded{};
  for (int f = 1; f <= h1::kRefundFrameCount; ++f) {
    frameRefunded[static_cast<std::size_t>(f)] = Flag(record, h1::kRefundFrameStart + f - 1);
    sameFrameRefunded[static_cast<std::size_t>(f)] = Flag(record, h1::kRefundSameFrameStart + f - 1);
  }
  // True when any horse of a combination is refunded; the 0 padding from Numbers is never a horse.
  auto involvesRefunded = [&refunded](int combination) {
    for (int n : Numbers(combination)) {
      if (n > 0 && n < static_cast<int>(refunded.size()) && refunded[static_cast<std::size_t>(n)]) return true;
    }
    return false;
  };

  // Pools first, so that a type keeps its pool (an empty pool of a type
  // with entries becomes 1).
  for (int t = 0; t < h1::kPoolCount; ++t) {
    // Each type's pool is its sold votes less the refunded ones, read from two blocks with the
    // same stride; t is used as the bet type.
    odds.TypeInfo[t] = VoteCount(record, jv::InBlock(h1::kPoolStart, h1::kPoolStride, t, h1::kPool)) -
                       VoteCount(record, jv::InBlock(h1::kRefundPoolStart, h1::kPoolStride, t, h1::kPool));
  }

  struct TList {
    int betType, start, stride, count;
    jv::TField number, votes;
  };
  // H1 carries vote lists for seven types; 三連単 votes come from H6 through MergeH6.
  const TList lists[] = {
      {kWin, h1::kWinVotesStart, h1::kWinVotesStride, h1::kWinVotesCount, h1::kVoteNumber, h1::kVoteNumberVotes},
      {kPlace, h1::kPlaceVotesStart, h1::kPlaceVotesStride, h1::kPlaceVotesCount, h1::kVoteNumber,
       h1::kVoteNumberVotes},
      {kBracket, h1::kBracketVotesStart, h1::kBracketVotesStride, h1::kBracketVotesCount, h1::kVoteNumber,
       h1::kVoteNumberVotes},
      {kQuinella, h1::kQuinellaVotesStart, h1::kQuinellaVotesStride, h1::kQuinellaVotesCount, h1::kVotePair,
       h1::kVotePairVotes},
      {kWide, h1::kWideVotesStart, h1::kWideVotesStride, h1::kWideVotesCount, h1::kVotePair, h1::kVotePairVotes},
      {kExacta, h1::kExactaVotesStart, h1::kExactaVotesStride, h1::kExactaVotesCount, h1::kVotePair,
       h1::kVotePairVotes},
      {kTrio, h1::kTrioVotesStart, h1::kTrioVotesStride, h1::kTrioVotesCount, h1::kVoteTriple,
       h1::kVoteTripleVotes},
  };
  for (const TList& l : lists) {
    for (int i = 0; i < l.count; ++i) {
      int combination = Number(record, jv::InBlock(l.start, l.stride, i, l.number));
      if (combination == 0) continue;
      if (l.betType == kBracket) {
        const int f = combination / 10, g = combination % 10;
        // A bracket pair reads as two frame digits. A pair outside frames 1..8, one with a
        // refunded frame, or a same-frame pair whose same-frame sale was refunded gets no votes;
        // e.g. 44 is skipped when sameFrameRefunded[4] is set.
        if (f < 1 || f > 8 || g < 1 || g > 8) continue;
        if (frameRefunded[static_cast<std::size_t>(f)] || frameRefunded[static_cast<std::size_t>(g)]) continue;
        if (f == g && sameFrameRefunded[static_cast<std::size_t>(f)]) continue;
        combination = FramePair(combination);
      } else if (involvesRefunded(combination)) {
        continue;
      }
      // A combination listed twice keeps the later count.
      odds.SetVotes(l.betType, combination, VoteCount(record, jv::InBlock(l.start, l.stride, i, l.votes)));
    }
  }
  return odds;
}

void TOddsData::MergeH6(std::string_view record) {
  namespace h6 = jv::h6;
  if (!Fits(record, h6::kLength)) return;
  std::array<bool, 19> refunded{};
  // Horse numbers here go up to 18 only.
  for (int n = 1; n <= h6::kRefundHorseCount; ++n) refunded[static_cast<std::size_t>(n)] = Flag(record, h6::kRefundHorseStart + n - 1);
  // The 三連単 pool is overwritten, and the other types are left as they are.
  TypeInfo[kTrifecta] = VoteCount(record, h6::kPool) - VoteCount(record, h6::kRefundPool);
  for (int i = 0; i < h6::kVotesCount; ++i) {
    int combination = Number(record, jv::InBlock(h6::kVotesStart, h6::kVotesStride, i, h6::kCombination));
    if (combination == 0) continue;
    bool skip = false;
    // Any refunded horse among the three drops the combination, as in FromH1.
    for (int n : Numbers(combination)) {
      if (n > 0 && n < static_cast<int>(refunded.size()) && refunded[static_cast<std::size_t>(n)]) skip = true;
    }
    if (skip) continue;
    SetVotes(kTrifecta, combination, VoteCount(record, jv::InBlock(h6::kVotesStart, h6::kVotesStride, i, h6::kVotes)));
  }
}

// ---------------------------------------------------------------------------
// Predicted odds.

TOddsData TOddsData::FromKol(std::string_view record) {
  namespace kol = jv::kol;
  TOddsData odds;
  if (!Fits(record, kol::kLength)) return odds;
  // A KOL record carries its own date, venue and race fields instead of a JV race key, so each is
  // set on its own and DataKind marks the set as predicted.
  odds.Year = static_cast<std::int16_t>(Number(record, kol::kYear));
  odds.Month = static_cast<std::int8_t>(Number(record, kol::kMonth));
  odds.Day = static_cast<std::int8_t>(Number(record, kol::kDay));
  // KolVenue maps the record's racecourse number to a venue code, 0 for a number out of range.
  odds.Venue = static_cast<std::uint8_t>(KolVenue(Number(record, kol::kVenueIndex)));
  odds.Meeting = static_cast<std::int8_t>(Number(record, kol::kMeeting));
  odds.MeetingDay = static_cast<std::int8_t>(Number(record, kol::kMeetingDay));
  odds.RaceNo = static_cast<std::int8_t>(Number(record, kol::kRaceNo));
  odds.DataKind = kKolOddsKind;
  odds.AnnounceTime = Number(record, kol::kAnnounceTime);
  // A value that reads 0 or below is no odds either.
  auto store = [&odds](int betType, int combination, double value) {
    if (value > 0) odds.StoreOdds(betType, combination, value);
  };
  for (int h = 1; h <= kol::kWinCount; ++h) {
    // Win odds are listed by horse number 1..kWinCount in order; "*" reads 50.0.
    store(kWin, h, KolOdds(record, jv::InBlock(kol::kWinStart, kol::kWinStride, h - 1, kol::kWinOdds), false, 50.0));
  }
  int i = 0;
  // Bracket slots run through pairs f ≤ g of frames 1..8 in order 11, 12, …, 18, 22, …, 88, 36
  // slots in all; i counts the slot.
  for (int f = 1; f <= 8; ++f) {
    for (int g = f; g <= 8; ++g, ++i) {
      store(kBracket, f * 100 + g,
            KolOdds(record, jv::InBlock(kol::kBracketStart, kol::kBracketStride, i, kol::kBracketOdds), true, 100.0));
    }
  }
  i = 0;
  // Quinella slots run through pairs a < b of horses 1..18 in order, 153 slots.
  for (int a = 1; a <= 18; ++a) {
    for (int b = a + 1; b <= 18; ++b, ++i) {
      store(kQuinella, a * 100 + b,
            KolOdds(record, jv::InBlock(kol::kQuinellaStart, kol::kQuinellaStride, i, kol::kQuinellaOdds), true,
                    1000.0));
    }
  }
  return odds;
}

void TOddsData::FinishPredicted() {
  // Reads the low odds straight from entries_, giving 0 when absent. An unset Low of -1 gives
  // -0.1, which the callers' o > 0 tests drop.
  auto odds = [this](int betType, int combination) {
    auto it = entries_.find(Key(betType, combination));
    return it == entries_.end() ? 0.0 : it->second.Low * 0.1;
  };
  auto addVotes = [this](int betType, int combination, double votes) {
    // Votes are truncated; a count of 0 or less adds nothing. Each count adds to the type's pool
    // in TypeInfo, so the pools are sums of the derived votes.
    const std::int64_t v = Trunc(votes);
    if (v <= 0) return;
    TypeInfo[betType] += v;
    SetVotes(betType, combination, v);
  };

  // 複勝 from 単勝. A predicted set says nothing of the places paid, so its
  // place odds are worked out over pairs of other placed horses.
  for (int h = 1; h <= 18; ++h) {
    const double o = odds(kWin, h);
    // E.g. win odds 4.0 give the horse 25,000,000 place votes.
    if (o > 0) addVotes(kPlace, h, kPredictedPool / o);
  }

  // ワイド from 馬連.
  for (int a = 1; a <= 18; ++a) {
    for (int b = a + 1; b <= 18; ++b) {
      const double o = odds(kQuinella, a * 100 + b);
      if (o > 0) addVotes(kWide, a * 100 + b, kPredictedPool / o);
    }
  }

  // The strength of each horse from the pairs.
  bool hasQuinella = false;
  // AllEntries expands any kept list first, so a kept 馬連 list counts here.
  for (const auto& [key, entry] : AllEntries()) hasQuinella = hasQuinella || key / 1000000 == kQuinella;
  // Without any 馬連 entry, the horse weights come from 枠連 pairs, read through the same a × 100 + b
  // keys.
  const int pairType = hasQuinella ? kQuinella : kBracket;
  std::array<double, 19> w{};
  double total = 0;
  for (int a = 1; a <= 18; ++a) {
    for (int b = a + 1; b <= 18; ++b) {
      const double o = odds(pairType, a * 100 + b);
      if (o <= 0) continue;
      // Each pair adds 1/odds to both horses and 2/odds to the total, so the weights sum to 1
      // after the division. E.g. one pair 1-2 at 5.0: w1 = w2 = 0.2 / 0.4 = 0.5.
      w[static_cast<std::size_t>(a)] += 1 / o;
      w[static_cast<std::size_t>(b)] += 1 / o;
      total += 2 / o;
    }
  }
  // With no priced pair, nothing beyond 複勝 and ワイド is derived.
  if (total <= 0) return;
  for (double& x : w) x /= total;

  for (int a = 1; a <= 18; ++a) {
    for (int b = a + 1; b <= 18; ++b) {
      const double o = odds(pairType, a * 100 + b);
      if (o <= 0) continue;
      const double wa = w[static_cast<std::size_t>(a)], wb = w[static_cast<std::size_t>(b)];
      double rest = 0;
      for (int c = 1; c <= 18; ++c) {
        if (c != a && c != b) rest += w[static_cast<std::size_t>(c)];
      }
      // The pair's votes, kPredictedPool / o, are shared between its two 馬単 orders by weight: g ×
      // wa + g × wb equals kPredictedPool / o.
      const double g = kPredictedPool / o / (wa + wb);
      addVotes(kExacta, a * 100 + b, g * wa);
      addVotes(kExacta, b * 100 + a, g * wb);
      // rest is the weight of every other horse; with none, no third horse can be added.
      if (rest <= 0) continue;
      const double trio = kPredictedPool / o / rest;
      const double trifecta = g / rest;
      for (int c = 1; c <= 18; ++c) {
        if (c == a || c == b) continue;
        const double wc = w[static_cast<std::size_t>(c)];
        // 三連複 gets votes only for c above b, so each sorted triple a < b < c is added from its
        // lowest pair alone.
        if (c > b) addVotes(kTrio, (a * 100 + b) * 100 + c, trio * wc);
        // 三連単 takes both orders of the pair as first and second, scaled by the first horse's
        // weight and the third's.
        addVotes(kTrifecta, (a * 100 + b) * 100 + c, trifecta * wa * wc);
        addVotes(kTrifecta, (b * 100 + a) * 100 + c, trifecta * wb * wc);
      }
    }
  }
}
