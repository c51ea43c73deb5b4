/*
 * Builds a per-race track index from finished races and smooths it across each meeting day.
 * AddRace turns a race's time and base time into a value per metre, subtracts the combined level,
 * stores it in the slot for its race number in the day keyed by date and course era, and marks
 * that day open. Load smooths every open day and sums the positive values per course era and track
 * class. GetTrackIndex smooths its day on demand if it is still open, then subtracts that class's
 * mean offset from 1.0, which it computes on first use.
 */
#include "analysis/baba_list.h"

#include <array>
#include <cmath>
#include <cstdlib>

#include "analysis/base_list.h"
#include "analysis/level_list.h"
#include "app/file_system.h"
#include "app/front_end.h"
#include "app/sjis.h"
#include "database/result.h"

TBabaList* _BabaList = nullptr;

namespace {

constexpr int kSlots = TBabaData::kSlots;
constexpr int kJumpClass = 30;
// Number of smoothing passes.
constexpr int kPasses = 8;
// Per-step weight, so a neighbouring race counts for less the further away it is.
constexpr double kBaseWeight = 0.94;

// Going factor by going code 0-4 and weather factor by weather code 0-6;
// any other code is neutral.
double GoingFactor(int going) {
  constexpr std::array<double, 5> kFactor = {1.0, 1.0, 0.86, 0.84, 0.84};
  return going >= 0 && going < 5 ? kFactor[static_cast<std::size_t>(going)] : 1.0;
}

double WeatherFactor(int weather) {
  constexpr std::array<double, 7> kFactor = {1.0, 1.0, 1.0, 0.99, 1.0, 0.5, 1.0};
  return weather >= 0 && weather < 7 ? kFactor[static_cast<std::size_t>(weather)] : 1.0;
}

// The base time of the race, 0 for none. An empty base table without a
// file has none to give, and is not asked: it would report the missing file
// each time the race cache loads a meeting; whoever needs base times for
// themselves reports it.
double BaseTimeOfRace(const TResult& race) {
  if (_BaseList == nullptr) return 0;
  if (_BaseList->CellCount() == 0 && !fsys::Exists(_BaseList->Path())) return 0;
  return _BaseList->GetBaseTime(race);
}

bool IsTurfClass(int trackClass) { return trackClass >= 10 && trackClass <= 12; }

// Codes outside 0-255 are stored as 0, which both factor tables treat as 1.0.
std::uint8_t CodeByte(int code) { return static_cast<std::uint8_t>(code >= 0 && code <= 255 ? code : 0); }

// For example, era 3 with class 11 gives key 311; every class BabaTrackClass returns is below 100.
int MeanKey(int courseEra, int trackClass) { return courseEra * 100 + trackClass; }

}  // namespace

// Tracks 110 and 120 give the jump class 30. For tracks 10-19, a final digit of 4 gives 12, odd
// gives 11 and even gives 10, so 17 gives 11 and 18 gives 10. Tracks 20-29 give 21 at 1200 m at
// venue 6 and 20 otherwise; any other track gives 0.
int BabaTrackClass(const TResult& race) {
  const int track = race.Track();
  if (track == 110 || track == 120) return kJumpClass;
  if (track < 0 || track >= 100) return 0;
  switch (track / 10) {
    case 1:
      if (track % 10 == 4) return 12;
      return track % 2 == 1 ? 11 : 10;
    case 2:
      return race.Distance() == 1200 && race.Venue == 6 ? 21 : 20;
    default:
      return 0;
  }
}

// Each pass replaces every nonzero slot with a weighted mean of itself (weight 1) and the nearest
// same-class slot on each side. A side with no such slot adds the slot's own value at weight 0.94.
// Every slot reads the previous pass's values, because results go into next.
void SmoothBabaData(TBabaData& day) {
  std::array<double, kSlots> r{};
  for (int p = 0; p < kSlots; ++p) r[static_cast<std::size_t>(p)] = day.Value[static_cast<std::size_t>(p)];
  for (int pass = 0; pass < kPasses; ++pass) {
    std::array<double, kSlots> next{};
    for (int p = 0; p < kSlots; ++p) {
      const auto up = static_cast<std::size_t>(p);
      // Empty slots stay 0.
      if (r[up] == 0) continue;
      const int cls = day.TrackClass[up];
      const int going = day.Going[up], weather = day.Weather[up];
      double sum = r[up], weights = 1;
      // The nearest race before (step −1) and after (step +1) on the same
      // kind of track; a jump race also takes a turf race, counted as 1.0.
      for (int step : {-1, 1}) {
        bool found = false;
        for (int i = p + step; i >= 0 && i < kSlots; i += step) {
          const auto ui = static_cast<std::size_t>(i);
          const int other = day.TrackClass[ui];
          const bool turfForJump = cls == kJumpClass && IsTurfClass(other);
          if (other != cls && !turfForJump) continue;
          const int goingI = day.Going[ui], weatherI = day.Weather[ui];
          const double base = kBaseWeight * GoingFactor(going) * GoingFactor(goingI) * WeatherFactor(weather) *
                              WeatherFactor(weatherI);
          // Example: a neighbour one slot away, with going 0 and 2 and weather 0 for both, gives
          // base 0.94·1.0·0.86 = 0.8084 and exponent (2+1)·1 = 3, so weight ≈ 0.528.
          const double w = std::pow(base, (std::abs(going - goingI) + 1) * std::abs(p - i));
          sum += w * (turfForJump ? 1.0 : r[ui]);
          weights += w;
          found = true;
          break;
        }
        if (!found) {
          sum += kBaseWeight * r[up];
          weights += kBaseWeight;
        }
      }
      next[up] = sum / weights;
    }
    r = next;
  }
  for (int p = 0; p < kSlots; ++p) day.Value[static_cast<std::size_t>(p)] = static_cast<float>(r[static_cast<std::size_t>(p)]);
  // Marking the day closed keeps Load and GetTrackIndex from smoothing it again.
  day.Open = 0;
}

TBabaList::TBabaList() : TDataList(SJ("馬場指数"), "") {}

namespace {

std::uint64_t DayKey(int date, int courseEra) {
  // The date goes in the high 32 bits and the course era in the low 32 bits.
  return static_cast<std::uint64_t>(static_cast<std::uint32_t>(date)) << 32 | static_cast<std::uint32_t>(courseEra);
}

}  // namespace

void TBabaList::Clear() {
  days_.clear();
  byKey_.clear();
  means_.clear();
}

void TBabaList::AddRace(const TResult& race) {
  if (race.DataKind() != 7 && race.DataKind() != 10) return;
  const int raceNo = race.RaceNo;
  if (raceNo < 1 || raceNo > kSlots) return;
  const int distance = race.Distance();
  if (distance <= 0) return;
  const double a = RaceTimeFigure(race);
  if (a == 0) return;
  const double b = BaseTimeOfRace(race);
  if (b == 0) return;
  // Example: base 60.0 s, time 59.0 s, 1200 m gives 1/1200 + 1 ≈ 1.00083; running faster than the
  // base time gives a value above 1.
  double v = (b - a) / distance + 1;
  v -= CombinedLevel(race, 0) - 1;
  if (!std::isfinite(v)) return;

  const int era = race.CourseEraNumber();
  TBabaData& day = days_[{race.DateNumber(), era}];
  // byKey_ points at the same day, for lookup by one 64-bit key.
  byKey_[DayKey(race.DateNumber(), era)] = &day;
  day.Date = race.DateNumber();
  day.CourseEra = static_cast<std::int16_t>(era);
  // A day that is not open has all four arrays zeroed before this race's slot is written, and it
  // is then marked for smoothing.
  if (day.Open == 0) {
    day.Open = 1;
    day.TrackClass.fill(0);
    day.Value.fill(0);
    day.Going.fill(0);
    day.Weather.fill(0);
  }
  const auto slot = static_cast<std::size_t>(raceNo - 1);
  const int cls = BabaTrackClass(race);
  day.TrackClass[slot] = static_cast<std::uint8_t>(cls);
  day.Value[slot] = static_cast<float>(v);
  day.Going[slot] = CodeByte(race.Going());
  day.Weather[slot] = CodeByte(race.Weather());
}

void TBabaList::Load() {
  means_.clear();
  for (auto& [where, day] : days_) {
    if (day.Open != 0) SmoothBabaData(day);
    for (int p = 0; p < kSlots; ++p) {
      const auto up = static_cast<std::size_t>(p);
      // Only positive values count towards the class means.
      if (day.Value[up] > 0) {
        auto& [sum, count] = means_[MeanKey(day.CourseEra, day.TrackClass[up])];
        sum += day.Value[up];
        ++count;
      }
      // Called once per slot, so the front end can handle pending work during a long load.
      FrontEnd().ProcessPending();
    }
  }
}

double TBabaList::GetTrackIndex(const TResult& race, double fallback) {
  const int raceNo = race.RaceNo;
  if (raceNo < 1 || raceNo > kSlots) return fallback;
  auto it = byKey_.find(DayKey(race.DateNumber(), race.CourseEraNumber()));
  if (it == byKey_.end()) return fallback;
  TBabaData& day = *it->second;
  if (day.Open != 0) SmoothBabaData(day);
  const auto slot = static_cast<std::size_t>(raceNo - 1);
  double c = day.Value[slot];
  // The class offset applies only when both the value and the fallback are positive.
  if (c > 0 && fallback > 0) {
    auto mean = means_.find(MeanKey(day.CourseEra, day.TrackClass[slot]));
    if (mean != means_.end()) {
      auto& [sum, count] = mean->second;
      // The first request turns the sum into the course class's offset from 1.0.
      if (count > 0) {
        // Example: a sum of 10.2 over 10 races becomes an offset of 0.02; setting count to 0 marks
        // it converted, so later calls subtract 0.02 directly.
        sum = sum / count - 1;
        count = 0;
      }
      c -= sum;
    }
  }
  // A non-positive result falls back.
  return c > 0 ? c : fallback;
}

const TBabaData* TBabaList::Find(int date, int courseEra) const {
  // Unlike GetTrackIndex, this does not smooth an open day, so the values returned may still be
  // unsmoothed.
  auto it = byKey_.find(DayKey(date, courseEra));
  return it == byKey_.end() ? nullptr : it->second;
}
