/*
 * Builds the fixed-length race records RA, SE, HR, TK and YS from the sample world's races,
 * runners and racing days. Each public function opens a TRecordWriter with the record kind,
 * length, data kind and creation date, and writes the race key (YS writes a day key instead). It
 * then fills fields through TField descriptors, and Block(start, stride, index, field) places each
 * entry of a repeated group. RA and TK share the race description through WriteRaceFields and one
 * position table per kind, and HR walks a table of eight payout lists.
 */
#include "sample/sample_race_records.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <utility>

#include "sample/sample_record.h"

namespace sample {

namespace {

using jv::TField;

// Where RA and TK keep the fields of the race they share.
struct TRaceFields {
  TField weekday, specialNo, mainTitle, subtitle, parenTitle;
  TField shortName10, shortName6, shortName3;
  TField division, runningNo, grade, ageClass, symbol, weightType;
  // conditionStart and conditionStride place the repeated condition group; condition is the field
  // inside each entry, so entry i sits at Block(conditionStart, conditionStride, i, condition).
  int conditionStart, conditionStride;
  TField condition, distance, track, courseDiv;
};

// Aggregate initialisation is positional, so these values must follow the member order of
// TRaceFields. A reordering there would still compile, because most members share a type, but it
// would pair fields wrongly.
constexpr TRaceFields kRaFields{
    jv::ra::kWeekday,     jv::ra::kSpecialNo,   jv::ra::kMainTitle,    jv::ra::kSubtitle,
    jv::ra::kParenTitle,  jv::ra::kShortName10, jv::ra::kShortName6,   jv::ra::kShortName3,
    jv::ra::kDivision,    jv::ra::kRunningNo,   jv::ra::kGrade,        jv::ra::kAgeClass,
    jv::ra::kSymbol,      jv::ra::kWeightType,  jv::ra::kConditionStart, jv::ra::kConditionStride,
    jv::ra::kCondition,   jv::ra::kDistance,    jv::ra::kTrack,        jv::ra::kCourseDiv};

constexpr TRaceFields kTkFields{
    jv::tk::kWeekday,     jv::tk::kSpecialNo,   jv::tk::kMainTitle,    jv::tk::kSubtitle,
    jv::tk::kParenTitle,  jv::tk::kShortName10, jv::tk::kShortName6,   jv::tk::kShortName3,
    jv::tk::kDivision,    jv::tk::kRunningNo,   jv::tk::kGrade,        jv::tk::kAgeClass,
    jv::tk::kSymbol,      jv::tk::kWeightType,  jv::tk::kConditionStart, jv::tk::kConditionStride,
    jv::tk::kCondition,   jv::tk::kDistance,    jv::tk::kTrack,        jv::tk::kCourseDiv};

// Writes the description RA and TK share, at the positions the table f gives. Callers write the
// race key first and their kind-specific fields afterwards.
void WriteRaceFields(TRecordWriter& w, const TRaceFields& f, const TRace& race) {
  w.Number(f.weekday, race.weekday);
  w.Number(f.specialNo, race.specialNo);
  w.Text(f.mainTitle, race.mainTitle, true);
  w.Text(f.subtitle, race.subtitle, true);
  w.Text(f.parenTitle, race.parenTitle, true);
  w.Text(f.shortName10, race.shortName10, true);
  w.Text(f.shortName6, race.shortName6, true);
  w.Text(f.shortName3, race.shortName3, true);
  w.Number(f.division, race.division);
  w.Number(f.runningNo, race.runningNo);
  // grade is a single char, so a one-byte view over it writes, say, 'A' for a G1 as a
  // one-character field.
  w.Raw(f.grade, std::string_view(&race.grade, 1));
  w.Number(f.ageClass, race.ageCode);
  w.Raw(f.symbol, race.symbol);
  w.Number(f.weightType, race.weightType);
  // conditions is a five-element array by age group, so five entries are always written, zeros
  // included.
  for (int i = 0; i < static_cast<int>(race.conditions.size()); ++i) {
    w.Number(Block(f.conditionStart, f.conditionStride, i, f.condition),
             race.conditions[static_cast<std::size_t>(i)]);
  }
  w.Number(f.distance, race.distance);
  w.Number(f.track, race.track);
  w.Raw(f.courseDiv, race.courseDiv);
}

// Codes 1 to 3 mean the runner never started. Code 4 (中止) and higher still produce result fields
// in SeRecord.
bool Scratched(const TRunner& runner) { return runner.abnormality >= 1 && runner.abnormality <= 3; }

// Returns null for any out-of-range index, including the -1 default of TRunner::horse, so callers
// skip the horse's fields.
const THorse* HorseOf(const TWorld& world, int index) {
  if (index < 0 || index >= static_cast<int>(world.horses.size())) return nullptr;
  return &world.horses[static_cast<std::size_t>(index)];
}

// A failed lookup yields an empty name rather than a null dereference.
std::string ShortNameOf(const TPerson* person) { return person ? person->shortName : std::string(); }

// One bet type's payout list of an HR record.
struct TPayList {
  // start and stride place the payout entries; count caps how many payouts of the type are
  // written.
  int start, stride, count;
  TField combination, yen;
};

// Indexed like TMarket's bet types 0 to 7. Win, place and bracket share the single-number fields,
// the four pair bets share the pair fields and the two triple bets share the triple fields.
// HrRecord treats index 2 as frame pairs.
constexpr TPayList kPayLists[8] = {
    {jv::hr::kPayWinStart, jv::hr::kPayWinStride, jv::hr::kPayWinCount, jv::hr::kPayHorseNo,
     jv::hr::kPayHorseNoYen},
    {jv::hr::kPayPlaceStart, jv::hr::kPayPlaceStride, jv::hr::kPayPlaceCount, jv::hr::kPayHorseNo,
     jv::hr::kPayHorseNoYen},
    {jv::hr::kPayBracketStart, jv::hr::kPayBracketStride, jv::hr::kPayBracketCount,
     jv::hr::kPayHorseNo, jv::hr::kPayHorseNoYen},
    {jv::hr::kPayQuinellaStart, jv::hr::kPayQuinellaStride, jv::hr::kPayQuinellaCount,
     jv::hr::kPayPair, jv::hr::kPayPairYen},
    {jv::hr::kPayWideStart, jv::hr::kPayWideStride, jv::hr::kPayWideCount, jv::hr::kPayPair,
     jv::hr::kPayPairYen},
    {jv::hr::kPayExactaStart, jv::hr::kPayExactaStride, jv::hr::kPayExactaCount, jv::hr::kPayPair,
     jv::hr::kPayPairYen},
    {jv::hr::kPayTrioStart, jv::hr::kPayTrioStride, jv::hr::kPayTrioCount, jv::hr::kPayTriple,
     jv::hr::kPayTripleYen},
    {jv::hr::kPayTrifectaStart, jv::hr::kPayTrifectaStride, jv::hr::kPayTrifectaCount,
     jv::hr::kPayTriple, jv::hr::kPayTripleYen},
};

// Prefers the graded race's key, then the first race of the day, taking the first kDayLength
// characters. Example fallback: date 20240106, venue 6, meeting 1, day 1 gives "20240106060101".
std::string DayKeyOf(const TWorld& world, const TRaceDay& day, const TRace* gradedRace) {
  const TRace* race = gradedRace;
  // day.races holds indexes into world.races, so the front index is range-checked before use.
  if (!race && !day.races.empty() && day.races.front() >= 0 &&
      day.races.front() < static_cast<int>(world.races.size())) {
    race = &world.races[static_cast<std::size_t>(day.races.front())];
  }
  if (race && race->key.size() >= static_cast<std::size_t>(jv::race_key::kDayLength)) {
    return race->key.substr(0, static_cast<std::size_t>(jv::race_key::kDayLength));
  }
  char key[32];
  // Each part after the date is reduced mod 100 so it fits its two digits; venue 105 prints as
  // "05".
  std::snprintf(key, sizeof key, "%08d%02d%02d%02d", day.date, day.venue % 100, day.meeting % 100,
                day.meetingDay % 100);
  return key;
}

// The leader's last 600 m and 800 m: on the flat the sum of the last three
// and four laps; over jumps, which have no laps, the winner's last 800 m and
// three quarters of it.
std::pair<int, int> LeaderLastFurlongs(const TRace& race) {
  // Counts only the leading positive laps; anything after the first zero is ignored.
  int laps = 0;
  while (laps < static_cast<int>(race.laps.size()) && race.laps[static_cast<std::size_t>(laps)] > 0) ++laps;
  // Four laps are needed for the 800 m sum. With final laps 118, 115, 117, 120 the result is {352,
  // 470}.
  if (laps >= 4) {
    auto sum = [&](int count) {
      int total = 0;
      for (int i = laps - count; i < laps; ++i) total += race.laps[static_cast<std::size_t>(i)];
      return total;
    };
    return {sum(3), sum(4)};
  }
  for (const TRunner& runner : race.runners) {
    // (x × 3 + 2) / 4 rounds three quarters of the time: a last4F of 510 gives 383. The first
    // winner with a time is used.
    if (runner.arrival == 1 && runner.last4F > 0) return {(runner.last4F * 3 + 2) / 4, runner.last4F};
  }
  // No laps and no timed winner: both values are zero.
  return {0, 0};
}

}  // namespace

// Digits for 0 to 9 and letters for 10 to 35, so 10 gives 'A' and 11 gives 'B'. Anything else
// gives a blank.
char DataKindChar(int dataKind) {
  if (dataKind >= 0 && dataKind <= 9) return static_cast<char>('0' + dataKind);
  if (dataKind >= 10 && dataKind <= 35) return static_cast<char>('A' + (dataKind - 10));
  return ' ';
}

// Packs tenths into MSST digits. 1234 tenths (2:03.4) gives 1234 / 600 = 2 and 1234 % 600 = 34, so
// 2034. Zero and negative times give 0.
int TimeMsst(int tenths) {
  if (tenths <= 0) return 0;
  return tenths / 600 * 1000 + tenths % 600;
}

std::string RaRecord(const TRace& race, char dataKind, int created) {
  namespace ra = jv::ra;
  TRecordWriter w("RA", ra::kLength, dataKind, created);
  w.RaceKey(race.key);
  WriteRaceFields(w, kRaFields, race);
  w.Text(ra::kConditionName, race.conditionName, true);
  // Reads race.prize by index, so kPrizeCount must not exceed its seven entries; the same holds
  // for the added prize's five.
  for (int i = 0; i < ra::kPrizeCount; ++i) {
    w.Number(Block(ra::kPrizeStart, ra::kPrizeStride, i, ra::kPrize),
             race.prize[static_cast<std::size_t>(i)]);
  }
  for (int i = 0; i < ra::kAddedPrizeCount; ++i) {
    w.Number(Block(ra::kAddedPrizeStart, ra::kAddedPrizeStride, i, ra::kAddedPrize),
             race.addedPrize[static_cast<std::size_t>(i)]);
  }
  w.Number(ra::kStartTime, race.startTime);
  w.Number(ra::kRegistered, race.registered);
  // A race card ends after the registration count, leaving every result field as the writer left
  // it.
  if (race.settled) {
    w.Number(ra::kStarters, race.starters);
    w.Number(ra::kFinishers, race.finishers);
    w.Number(ra::kWeather, race.weather);
    w.Number(ra::kTurfGoing, race.turfGoing);
    w.Number(ra::kDirtGoing, race.dirtGoing);
    // Laps are read by index from a 25-element array, so kLapCount must stay within it.
    for (int i = 0; i < ra::kLapCount; ++i) {
      w.NumberOrBlank(Block(ra::kLapStart, ra::kLapStride, i, ra::kLap),
                      race.laps[static_cast<std::size_t>(i)]);
    }
    w.NumberOrBlank(ra::kJumpMileTime, race.jumpMileTime);
    const auto [last3, last4] = LeaderLastFurlongs(race);
    w.NumberOrBlank(ra::kLast3F, last3);
    w.NumberOrBlank(ra::kLast4F, last4);
  }
  return w.bytes();
}

std::string SeRecord(const TWorld& world, const TRace& race, const TRunner& runner, char dataKind,
                     int created) {
  namespace se = jv::se;
  TRecordWriter w("SE", se::kLength, dataKind, created);
  w.RaceKey(race.key);
  w.Number(se::kFrame, runner.frame);
  w.Number(se::kHorseNo, runner.horseNo);
  // The horse's id, name, mark and sex are only written when the runner's index is valid.
  if (const THorse* horse = HorseOf(world, runner.horse)) {
    w.Number(se::kHorseID, horse->id);
    w.Text(se::kHorseName, horse->name, true);
    w.Number(se::kHorseMark, horse->horseMark);
    w.Number(se::kSex, horse->sex);
  }
  w.Number(se::kAge, runner.age);
  w.Number(se::kTrainerCode, runner.trainerCode);
  w.Text(se::kTrainerName, ShortNameOf(world.Trainer(runner.trainerCode)), true);
  w.Number(se::kOwnerCode, runner.ownerCode);
  if (const TOwner* owner = world.Owner(runner.ownerCode)) w.Text(se::kOwnerName, owner->name, true);
  w.Number(se::kCarried, runner.carried);
  w.Number(se::kBlinker, runner.blinker);
  w.Number(se::kJockeyCode, runner.jockeyCode);
  w.Text(se::kJockeyName, ShortNameOf(world.Jockey(runner.jockeyCode)), true);
  w.Number(se::kApprentice, runner.apprentice);

  // Before the race, only a scratch (code 1) is shown and every other code is written as 0. The
  // record ends before body weight.
  if (!race.settled) {
    w.Number(se::kAbnormality, runner.abnormality == 1 ? 1 : 0);
    return w.bytes();
  }
  w.Number(se::kAbnormality, runner.abnormality);
  w.NumberOrBlank(se::kBodyWeight, runner.bodyWeight);
  // Non-starters keep their abnormality code and body weight but get no placing, time or odds.
  if (Scratched(runner)) return w.bytes();

  w.NumberOrBlank(se::kArrival, runner.arrival);
  w.NumberOrBlank(se::kPosition, runner.position);
  w.NumberOrBlank(se::kTime, TimeMsst(runner.time));
  // Only the first margin block is filled.
  w.Raw(Block(se::kMarginStart, se::kMarginStride, 0, se::kMargin), runner.margin);
  for (int i = 0; i < se::kCornerCount; ++i) {
    w.NumberOrBlank(Block(se::kCornerStart, se::kCornerStride, i, se::kCorner),
                    runner.corners[static_cast<std::size_t>(i)]);
  }
  w.NumberOrBlank(se::kOdds, runner.odds);
  w.NumberOrBlank(se::kPopularity, runner.popularity);
  w.NumberOrBlank(se::kLast4F, runner.last4F);
  w.NumberOrBlank(se::kLast3F, runner.last3F);
  // Written only for timed runners; the winner's value is negative (its lead over the second).
  if (runner.time > 0) w.Number(se::kTimeDiff, runner.timeDiff);
  return w.bytes();
}

std::string HrRecord(const TRace& race, char dataKind, int created) {
  TRecordWriter w("HR", jv::hr::kLength, dataKind, created);
  w.RaceKey(race.key);
  // Payouts beyond list.count are dropped; a type with no payouts writes nothing.
  for (std::size_t type = 0; type < 8; ++type) {
    const TPayList& list = kPayLists[type];
    const std::vector<TPayout>& payouts = race.market.payouts[type];
    int n = std::min(static_cast<int>(payouts.size()), list.count);
    for (int i = 0; i < n; ++i) {
      const TPayout& payout = payouts[static_cast<std::size_t>(i)];
      // Frame pairs are kept as first × 100 + second; the record holds one
      // digit per frame.
      int combination = type == 2 ? payout.combination / 100 * 10 + payout.combination % 100
                                  : payout.combination;
      // Example: frame pair 3-5 is kept as 305 and written as 35.
      w.Number(Block(list.start, list.stride, i, list.combination), combination);
      w.Number(Block(list.start, list.stride, i, list.yen), payout.yen);
    }
  }
  return w.bytes();
}

// Entries follow horseIndexes' order, capped at kEntryCount, and the capped count is the one
// registered.
std::string TkRecord(const TWorld& world, const TRace& race, const std::vector<int>& horseIndexes,
                     char dataKind, int created) {
  namespace tk = jv::tk;
  TRecordWriter w("TK", tk::kLength, dataKind, created);
  w.RaceKey(race.key);
  WriteRaceFields(w, kTkFields, race);
  int count = std::min(static_cast<int>(horseIndexes.size()), tk::kEntryCount);
  w.Number(tk::kRegistered, count);
  for (int i = 0; i < count; ++i) {
    int index = horseIndexes[static_cast<std::size_t>(i)];
    auto at = [i](TField f) { return Block(tk::kEntryStart, tk::kEntryStride, i, f); };
    // The order number is written before the horse check, so an invalid index still takes its slot
    // with only that number.
    w.Number(at(tk::kEntryOrderNo), i + 1);
    const THorse* horse = HorseOf(world, index);
    if (!horse) continue;
    w.Number(at(tk::kEntryHorseID), horse->id);
    w.Text(at(tk::kEntryHorseName), horse->name, true);
    w.Number(at(tk::kEntryHorseMark), horse->horseMark);
    w.Number(at(tk::kEntrySex), horse->sex);
    w.Number(at(tk::kEntryTrainerCode), horse->trainerCode);
    w.Text(at(tk::kEntryTrainerName), ShortNameOf(world.Trainer(horse->trainerCode)), true);
    // The weight carried comes from the runner with the same horse index; with no such runner it
    // stays unwritten.
    auto runner = std::find_if(race.runners.begin(), race.runners.end(),
                               [index](const TRunner& r) { return r.horse == index; });
    if (runner != race.runners.end()) w.NumberOrBlank(at(tk::kEntryCarried), runner->carried);
  }
  return w.bytes();
}

// Writes the day key and weekday for any day; the race's name, grade and conditions only when
// gradedRace is non-null.
std::string YsRecord(const TWorld& world, const TRaceDay& day, const TRace* gradedRace,
                     char dataKind, int created) {
  namespace ys = jv::ys;
  TRecordWriter w("YS", ys::kLength, dataKind, created);
  w.Raw(jv::kDayKey, DayKeyOf(world, day, gradedRace));
  w.Number(ys::kWeekday, day.weekday);
  if (gradedRace) {
    const TRace& race = *gradedRace;
    w.Number(ys::kSpecialNo, race.specialNo);
    w.Text(ys::kRaceName, race.mainTitle, true);
    w.Text(ys::kShortName10, race.shortName10, true);
    w.Text(ys::kShortName6, race.shortName6, true);
    w.Text(ys::kShortName3, race.shortName3, true);
    w.Raw(ys::kGrade, std::string_view(&race.grade, 1));
    w.Number(ys::kAgeClass, race.ageCode);
    w.Raw(ys::kSymbol, race.symbol);
    w.Number(ys::kWeightType, race.weightType);
    w.Number(ys::kDistance, race.distance);
    w.Number(ys::kTrack, race.track);
  }
  return w.bytes();
}

}  // namespace sample
