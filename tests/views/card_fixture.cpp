/*
 * Builds race cards in memory for the view tests. MakeRace writes RA record bytes from a TRaceSpec
 * and parses them with TResult::FromRa. MakeRunner writes an SE record for one runner of that race
 * and merges the race and the parsed runner into a horse. MakeCard fills in the field size, builds
 * the race, adds each runner to it and then wraps everything in a TRace with the horses.
 */
#include "card_fixture.h"

#include "app/sjis.h"
#include "database/jv_records.h"
#include "sample/sample_record.h"

namespace card {

TResult MakeRace(const TRaceSpec& spec) {
  namespace ra = jv::ra;
  sample::TRecordWriter w("RA", ra::kLength, spec.dataKind, 20050601);
  w.RaceKey(spec.key);
  w.Text(ra::kMainTitle, Utf8ToSjis(spec.title), true);
  w.Raw(ra::kGrade, std::string(1, spec.grade));
  w.Raw(ra::kAgeClass, spec.ageCode);
  w.Raw(ra::kSymbol, spec.symbol);
  w.Number(ra::kWeightType, spec.weightType);
  // The condition goes into the last condition block, at index kConditionCount − 1.
  w.Number(sample::Block(ra::kConditionStart, ra::kConditionStride, ra::kConditionCount - 1, ra::kCondition),
           spec.condition);
  w.NumberOrBlank(ra::kDistance, spec.distance);
  w.Number(ra::kTrack, spec.track);
  w.NumberOrBlank(ra::kStartTime, spec.startTime);
  w.Number(ra::kRegistered, spec.registered);
  w.Number(ra::kWeather, spec.weather);
  w.Number(ra::kTurfGoing, spec.turfGoing);
  w.Number(ra::kDirtGoing, spec.dirtGoing);
  for (std::size_t i = 0; i < spec.laps.size(); ++i) {
    w.Number(sample::Block(ra::kLapStart, ra::kLapStride, static_cast<int>(i), ra::kLap), spec.laps[i]);
  }
  w.NumberOrBlank(ra::kJumpMileTime, spec.jumpMileTime);
  w.NumberOrBlank(ra::kLast3F, spec.last3F);
  w.NumberOrBlank(ra::kLast4F, spec.last4F);
  return TResult::FromRa(w.bytes().data());
}

THorse MakeRunner(const TResult& race, const TRunnerSpec& spec) {
  namespace se = jv::se;
  // The registration number ties the SE record to the horse created by FromHorseID below; for
  // example, horse number 3 gives 2001100003.
  const int horseID = 2001100000 + spec.horseNo;
  // The runner record takes the race's data kind as a digit character, for example 7 becomes '7',
  // and uses the race's date.
  sample::TRecordWriter w("SE", se::kLength, static_cast<char>('0' + race.DataKind()), race.DateNumber());
  w.RaceKey(race.RaceKey());
  // A frame of −1 is derived from the horse number: horse 13 gets (13 + 1) ÷ 2 = 7.
  w.Number(se::kFrame, spec.frame >= 0 ? spec.frame : (spec.horseNo + 1) / 2);
  w.Number(se::kHorseNo, spec.horseNo);
  w.Number(se::kHorseID, horseID);
  w.Text(se::kHorseName, Utf8ToSjis(spec.name), true);
  w.Number(se::kSex, spec.sex);
  w.Number(se::kAge, 4);
  w.Text(se::kTrainerName, Utf8ToSjis(spec.trainer), true);
  w.Number(se::kCarried, spec.carried);
  w.Number(se::kBlinker, spec.blinker ? 1 : 0);
  w.Text(se::kJockeyName, Utf8ToSjis(spec.jockey), true);
  w.NumberOrBlank(se::kBodyWeight, spec.bodyWeight);
  w.Raw(se::kAbnormality, std::string(1, spec.abnormality));
  w.Number(se::kArrival, spec.position);
  // The one position value is written both as the arrival and as the final position.
  w.Number(se::kPosition, spec.position);
  w.Number(se::kTime, spec.time);
  // An empty margin leaves the first margin block as the writer left it.
  if (!spec.margin.empty()) w.Raw(sample::Block(se::kMarginStart, se::kMarginStride, 0, se::kMargin), spec.margin);
  w.Number(se::kOdds, spec.odds);
  w.Number(se::kPopularity, spec.popularity);
  w.NumberOrBlank(se::kLast3F, spec.last3F);
  w.Number(se::kRecordFlag, spec.recordFlag);
  THorse horse = THorse::FromHorseID(horseID);
  // Only the base parts are assigned, so the identity created by FromHorseID is kept. The race
  // fields go in first, then the runner fields parsed from the SE bytes.
  static_cast<TResult&>(horse) = race;
  static_cast<TResultInfo&>(horse) = TResultInfo::FromSe(w.bytes().data());
  horse.SetMark(spec.mark);
  horse.SetWinProbability(spec.probability);
  return horse;
}

TRace MakeCard(const TRaceSpec& spec, const std::vector<TRunnerSpec>& runners) {
  TRaceSpec withField = spec;
  // A registered count of 0 becomes the number of runners, so three runners give 3.
  if (withField.registered == 0) withField.registered = static_cast<int>(runners.size());
  TResult race = MakeRace(withField);
  std::vector<THorse> horses;
  for (const TRunnerSpec& runner : runners) {
    horses.push_back(MakeRunner(race, runner));
    race.AddRunner(horses.back());
  }
  // The card is built after the loop, so that it comes from the race with every runner already
  // added.
  TRace card(race);
  card.SetHorses(std::move(horses));
  return card;
}

}  // namespace card
