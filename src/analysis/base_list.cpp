/*
 * Learns base times by putting each stored race into a cell keyed by course era, track and
 * distance, and turns a cell back into one race's expected time. RaceTimeFigure is where every
 * measure starts. AddRace normalises it by the level, track-condition and pace corrections and the
 * distance factor, then adds it to the cell with the recency weight. Save turns those sums into
 * means and writes fixed-width records, and GetBaseTime undoes the normalisation for one race. The
 * cells hold sums until Save runs, so Save has to follow the last AddRace of a rebuild; after a
 * Clear, GetBaseTime may load the file again.
 */
#include "analysis/base_list.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "analysis/baba_list.h"
#include "analysis/level_list.h"
#include "app/file_io.h"
#include "app/file_problem.h"
#include "app/fixed_field.h"
#include "app/program_folder.h"
#include "app/record_file.h"
#include "app/sjis.h"
#include "database/race_codes.h"
#include "database/result.h"

TBaseList* _BaseList = nullptr;

namespace {

// ---- Corrections that come from the other derived lists. A value that is
// not a usable factor (0 = none, negative, not finite) counts as neutral.

// The combined level factor of the race over the five level tables.
double LevelFactorOfRace(const TResult& race) { return CombinedLevel(race, 0); }
// The track-condition index of the race's day and track.
double TrackIndexOfRace(const TResult& race) {
  // Without a track-condition list, every race counts as a normal day (1.0).
  return _BabaList != nullptr ? _BabaList->GetTrackIndex(race, 1.0) : 1.0;
}

// NaN fails both tests, so a not-a-number factor also becomes 1.0.
double UsableFactor(double value) { return value > 0 && std::isfinite(value) ? value : 1.0; }

// Early-section weight A and late-section weight B of a surface class.
constexpr std::array<double, 4> kEarlyWeight = {0, 31, 28, 0};
constexpr std::array<double, 4> kLateWeight = {0, -40, -41, 0};
// The number of late sections of a surface class by the number of sections.
constexpr int kMaxSections = 18;
constexpr std::array<std::array<int, kMaxSections + 1>, 4> kLateSections = {{
    {},
    {0, 0, 0, 0, 0, 1, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 6},  // turf
    {0, 0, 0, 0, 0, 2, 2, 2, 2, 3, 3, 4, 4, 4, 0, 0, 0, 0, 0},  // dirt
    {},
}};

// Track codes of 100 and above are jumps; BaseKey folds them all into track 99.
bool IsJump(const TResult& race) { return race.Track() >= 100; }

}  // namespace

double YearWeight(const TResult& race) { return TDataList::AgeWeight(race); }

namespace {

double ComputeRaceTimeFigure(const TResult& race) {
  if (race.RunnerCount() < race.Registered()) return 0;
  const int finishers = race.Finishers();
  if (finishers < 2) return 0;
  const double k = IsJump(race) ? 5.2 : 4.5;
  const bool localAffiliationRace = race.Symbol() % 10 == 5 && ClassGrade(race.Grade()) <= 3;
  double sum = 0, weights = 0;
  for (const TResultInfo& runner : race.Runners()) {
    if (localAffiliationRace && (runner.EastWest() == 1 || runner.EastWest() == 2)) continue;
    if (runner.Arrival() < 1 || runner.Time() <= 0) continue;
    // With 10 finishers on the flat, the winner weighs 1, the second e^−0.5 ≈ 0.61 and the tenth
    // e^−4.5 ≈ 0.011. Runners without an arrival or a time add nothing, but they still count in
    // the spacing through Finishers().
    const double w = std::exp(-k * (runner.Arrival() - 1) / (finishers - 1));
    weights += w;
    sum += w * runner.Time();
  }
  return weights > 0 ? sum / weights : 0;
}

}  // namespace

// Every list asks for it for every race and rebuild: it is computed once
// and kept with the race.
double RaceTimeFigure(const TResult& race) {
  // Races abroad return 0 and keep nothing.
  if (race.Venue >= 100) return 0;
  const double kept = race.KeptTimeFigure();
  // A negative kept value means no figure has been computed yet. A figure of 0 is kept too, so a
  // race without one is not computed again.
  if (kept >= 0) return kept;
  const double figure = ComputeRaceTimeFigure(race);
  race.KeepTimeFigure(figure);
  return figure;
}

double PaceFactor(const TResult& race) {
  if (race.Venue >= 30 || race.Track() >= 100 || race.Lap(0) == 0) return 0;
  const int d = race.Distance();
  if (d <= 0) return 0;
  const double figure = RaceTimeFigure(race);
  if (figure == 0) return 0;
  const int surface = SurfaceKindOfTrack(race.Track());
  const double perMetre = figure / d;
  // The race is split into 200 m sections, and the first section takes what is left over. For
  // example, 1700 m gives (1700 + 100) ÷ 200 = 9 sections, the first of 100 m, and on turf the
  // last 3 of them are late.
  const int sections = (d + 100) / 200;
  const int late = sections <= kMaxSections ? kLateSections[static_cast<std::size_t>(surface)]
                                                           [static_cast<std::size_t>(sections)]
                                            : 0;
  double sum = 0;
  for (int i = 0; i < sections; ++i) {
    const double length = i == 0 ? d - (sections - 1) * 200 : 200;
    // length × perMetre − lap is the section's time at the race's average speed less its lap,
    // scaled by 0.01. It is positive for a section run faster than average. With positive early
    // weights and negative late weights, a fast start or a slow finish both raise the factor above
    // 1.
    const double v = length * (perMetre - race.Lap(i) / length) * 0.01;
    sum += (i < sections - late ? kEarlyWeight : kLateWeight)[static_cast<std::size_t>(surface)] * v;
  }
  return 1 + sum / d;
}

double DistanceFactor(const TResult& race) {
  if (!IsJump(race)) return 1;
  const double d = race.Distance();
  // 3000 m gives 15 units × (1 + 1000 × 0.000033) = 15.495.
  return d * 0.005 * (1 + (d - 2000) * 0.000001 * 33);
}

// Course era 12 with jump track 150 gives 1299.
int BaseKey(const TResult& race) { return race.CourseEraNumber() * 100 + std::min(race.Track(), 99); }

// All jump distances share one cell per key; their times are stored per distance-factor unit.
int BaseDistance(const TResult& race) { return IsJump(race) ? 0 : race.Distance(); }

TBaseList::TBaseList() : TDataList(SJ("基準タイム"), "BASETIME.DAT") {}

void TBaseList::Clear() {
  cells_.clear();
  // Lets the next GetBaseTime on an empty table read the file again.
  loadTried_ = false;
}

void TBaseList::AddRace(const TResult& race) {
  if (race.Track() < 0) return;
  double t = RaceTimeFigure(race);
  if (t == 0) return;
  const double d = race.Distance();
  // A level or track-condition factor of 1.05 adds 0.05 × distance to the time, so races of
  // different class and going fall onto one scale.
  t += (UsableFactor(LevelFactorOfRace(race)) - 1) * d;
  t += (UsableFactor(TrackIndexOfRace(race)) - 1) * d;
  const double p = PaceFactor(race);
  // Only a slowly run race (0 < p < 1) is shortened; GetBaseTime adds the same amount back.
  if (p > 0 && p < 1) t += d * (p - 1);
  const double factor = DistanceFactor(race);
  // The negated test also turns away a NaN factor.
  if (!(factor > 0)) return;
  t /= factor;
  const double w = YearWeight(race);
  if (!std::isfinite(t) || !std::isfinite(p)) return;
  const int key = BaseKey(race), distance = BaseDistance(race);
  // The cell is created on first use; Key and Distance are set on every call so that a new cell is
  // filled in.
  TBaseData& cell = cells_[{key, distance}];
  cell.Key = key;
  cell.Distance = distance;
  cell.Time += t * w;
  cell.Pace += p * w;
  cell.Weight += w;
}

void TBaseList::Load() {
  loadTried_ = true;
  const std::string path = Path();
  std::string data;
  if (ReadRecordFile(path, kRecordLength, data) != TRecordFileResult::kOk) return;
  // The cells are cleared only after a good read, so a failed read keeps the learned cells.
  cells_.clear();
  // Each record holds the key in 5 characters, the distance in 4, time × 10 in 5 and pace × 10000
  // in 5, then CR LF.
  for (std::size_t at = 0; at < data.size(); at += kRecordLength) {
    const char* r = data.data() + at;
    TBaseData cell;
    cell.Key = ParseFixedField(r, 5);
    cell.Distance = ParseFixedField(r + 5, 4);
    cell.Time = ParseFixedField(r + 9, 5) * 0.1;
    cell.Pace = ParseFixedField(r + 14, 5) * 0.0001;
    // emplace keeps the first record of a repeated key and distance. Weight stays 0, so a later
    // Save leaves these means as they are.
    cells_.emplace(std::pair{cell.Key, cell.Distance}, cell);
  }
}

void TBaseList::Save() {
  std::string out;
  out.reserve(cells_.size() * kRecordLength);
  for (auto& [where, cell] : cells_) {
    if (cell.Weight > 0) {
      cell.Time /= cell.Weight;
      cell.Pace /= cell.Weight;
      // Weight is set to 0 so that a second Save does not divide the means again.
      cell.Weight = 0;
    }
    AppendFixedNumber(out, cell.Key, 5);
    AppendFixedNumber(out, cell.Distance, 4);
    // Times keep one decimal and paces four, matching the scaling in Load.
    AppendFixedNumber(out, cell.Time * 10, 5);
    AppendFixedNumber(out, cell.Pace * 10000, 5);
    out += "\r\n";
  }
  // The old file is copied away before it is replaced.
  Backup();
  const std::string path = Path();
  if (!CreateFolderChain(DerivedFolder()) || !WriteFileAtomically(path, out)) ReportFileProblem(path, 0);
}

double TBaseList::GetBaseTime(const TResult& race) {
  // loadTried_ stays set even when the read fails, so a missing file is tried once per Clear
  // rather than on every race.
  if (cells_.empty() && !loadTried_) Load();
  if (race.Track() < 0) return 0;
  const TBaseData* cell = Find(BaseKey(race), BaseDistance(race));
  if (cell == nullptr) return 0;
  double b = cell->Time * DistanceFactor(race);
  const double p = PaceFactor(race);
  // Reverses the pace shortening of AddRace: with p = 0.98 at 1600 m, 32 is added.
  if (p > 0 && p < 1) b -= race.Distance() * (p - 1);
  return b;
}

const TBaseData* TBaseList::Find(int key, int distance) const {
  auto it = cells_.find({key, distance});
  return it == cells_.end() ? nullptr : &it->second;
}
