/*
 * Five level tables share one map of cells keyed by table and criteria A to D. The map is read
 * lazily from LEVEL.DAT and written back with a text dump for each table. LevelCriteria places a
 * race in a cell of a table. During a rebuild, AddRace accumulates a weighted figure from the race
 * time against its base time. Save turns the sums into means, normalises each (A, B, C) row on an
 * anchor cell and writes fixed-width records. GetLevel reads 1.0 for a missing cell.
 */
#include "analysis/level_list.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "analysis/baba_list.h"
#include "analysis/base_list.h"
#include "app/file_io.h"
#include "app/file_problem.h"
#include "app/file_system.h"
#include "app/fixed_field.h"
#include "app/program_folder.h"
#include "app/record_file.h"
#include "app/sjis.h"
#include "database/race_cache.h"
#include "database/race_codes.h"
#include "database/result.h"

// Each may be null; LevelTable maps the numbers 1 to 5 onto them, and CombinedLevel skips a null
// one.
TLevel1* _Level1 = nullptr;
TLevel2* _Level2 = nullptr;
TLevel3* _Level3 = nullptr;
TLevel4* _Level4 = nullptr;
TLevel5* _Level5 = nullptr;

namespace {

// The cells of all five tables, by key.
std::map<int, TLevelData> gCells;
// Whether LEVEL.DAT has been read (or found missing) since the cells were
// last forgotten, so a missing file is not looked for at every lookup.
bool gLoadTried = false;

// Every D produced by the criteria functions is below 16, so Shift and Dump reach each cell of a
// row.
constexpr int kClassCodes = 16;

// The ranges of A, B and C of each table's dump and normalisation.
struct TRange {
  int low, high;
};
struct TTableRanges {
  TRange a, b, c;
};
// Table 1 spans A 1–3 and B 1–3, table 2 spans A 1–3 and B 1–2, and the rest span only A 0 and B
// 1–2; C is 1–5 in every table. Cells outside these ranges are neither normalised nor dumped.
TTableRanges RangesOf(int table) {
  switch (table) {
    case 1: return {{1, 3}, {1, 3}, {1, 5}};
    case 2: return {{1, 3}, {1, 2}, {1, 5}};
    default: return {{0, 0}, {1, 2}, {1, 5}};
  }
}

// Surface class: 1 turf, 2 dirt, 3 jumps, 0 any other track.
int SurfaceClass(const TResult& race) { return SurfaceKindOfTrack(race.Track()); }

// Example: venue 5, age class below 50, turf, meeting code 20, class code 10 gives A 1, B 1 and C
// 3 (since 10 ≤ 11), with D 10.
void Table1(const TResult& race, TLevelCriteria& k) {
  const int venue = race.Venue;
  const int cls = LevelClassCode(race);
  k.A = venue >= 100 ? 1 : venue >= 30 ? 3 : race.AgeClass() >= 50 ? 2 : 1;
  k.B = venue <= 10 || venue >= 100 ? SurfaceClass(race) : 1;
  const int meeting = MeetingCode(race);
  if (k.A == 1) {
    if (meeting == 20 || meeting == 21) {
      // Other surfaces than turf and dirt keep one division.
      const int limit = k.B == 1 ? 11 : k.B == 2 ? 9 : -1;
      k.C = cls <= limit ? 3 : 1;
    } else if (meeting == 33) {
      k.C = (k.B == 1 || k.B == 2) && cls <= 3 ? 2 : 1;
    } else {
      k.C = 1;
    }
  } else if (k.A == 3) {
    k.C = cls <= 13 ? meeting % 10 : 1;
  } else {
    k.C = 1;
  }
  k.D = cls;
}

// The code is age class × 100 + month: age class 2 in month 4 gives 204, which is 3 at venues up
// to 10 and 6 elsewhere. An unmatched code falls to the switch on age class mod 50.
int SeasonOfAge(const TResult& race) {
  const int k = race.AgeClass();
  const int code = k * 100 + race.Month;
  if (k < 50 && race.Venue <= 10) {
    if (code >= 106 && code <= 108) return 7;
    if (code >= 109 && code <= 110) return 6;
    if (code >= 111 && code <= 112) return 5;
    if (code >= 201 && code <= 202) return 4;
    if (code >= 203 && code <= 206) return 3;
    if (code >= 207 && code <= 212) return 2;
  } else if (k < 50) {
    if (code >= 104 && code <= 106) return 11;
    if (code >= 107 && code <= 108) return 10;
    if (code >= 109 && code <= 110) return 9;
    if (code >= 111 && code <= 112) return 8;
    if (code >= 201 && code <= 202) return 7;
    if (code >= 203 && code <= 204) return 6;
    if (code >= 205 && code <= 206) return 5;
    if (code >= 207 && code <= 208) return 4;
    if (code >= 209 && code <= 210) return 3;
    if (code >= 211 && code <= 212) return 2;
  } else if (k % 50 == 1 || k % 50 == 2) {
    return 2;
  }
  switch (k % 50) {
    case 3: return 2;
    case 4: case 5: case 6: case 9: return 1;
    default: return 0;
  }
}

// C splits class codes at 3 and 9 for central races and at 5 for the others; age classes 50 and up
// keep one C.
void Table2(const TResult& race, TLevelCriteria& k) {
  const int venue = race.Venue;
  const bool central = venue < 30 || venue >= 100;
  const bool anglo = race.AgeClass() >= 50;
  const int cls = LevelClassCode(race);
  k.A = anglo ? 3 : central ? 1 : 2;
  k.B = central ? SurfaceClass(race) : 1;
  if (anglo) {
    k.C = 1;
  } else if (central) {
    k.C = cls > 9 ? 3 : cls >= 3 ? 2 : 1;
  } else {
    k.C = cls >= 5 ? 2 : 1;
  }
  k.D = SeasonOfAge(race);
}

// Example: symbol 301 ends in 1 and has hundreds digit 3, giving 4; hundreds digits of 9 and up
// give 0.
int ConditionOfSymbol(const TResult& race) {
  if (race.AgeClass() >= 50) return 10;
  const int symbol = race.Symbol();
  if (symbol % 10 == 2) return 7;
  switch (symbol / 100) {
    case 0: return 2;
    case 1: case 8: return 1;
    case 2: return 3;
    case 3: case 6: return 4;
    case 4: case 5: return 5;
    case 7: return 6;
    default: return 0;
  }
}

// Tables 4 and 5: races for fillies and mares (tens digit 2 of the symbol)
// by month or by distance; every other sex condition is code 1.
int SexCode(const TResult& race, int table) {
  switch (race.Symbol() / 10 % 10) {
    case 0: case 1: case 3: case 4: return 1;
    case 2: break;
    default: return 0;
  }
  if (table == 4) return race.Month + 1;
  const int d = race.Distance();
  return d <= 1200 ? 1 : d <= 1400 ? 2 : d <= 1800 ? 3 : d <= 2200 ? 4 : 5;
}

std::string LevelFilePath() { return DerivedFolder() + "LEVEL.DAT"; }

// The level of a cell as a lookup sees it.
double LevelOfCell(int key) {
  auto it = gCells.find(key);
  // A missing cell, or one whose value is not positive, reads as the neutral level 1.0.
  return it != gCells.end() && it->second.Value > 0 ? it->second.Value : 1.0;
}

bool HasCell(int key) { return gCells.count(key) != 0; }

}  // namespace

int LevelKey(int table, const TLevelCriteria& c) {
  // Example: table 1 with A 1, B 2, C 3 and D 11 gives 10120311. The table sits in the tens of
  // millions, so each table's keys form one range, which Clear relies on.
  return table * 10000000 + c.A * 100000 + c.B * 10000 + c.C * 100 + c.D;
}

int MeetingCode(const TResult& race) { return _CacheList != nullptr ? _CacheList->GroupCode(race) : 0; }

// The branches are tried in order: jump tracks at venues below 30 for age classes below 50, then
// other such races, then venues below 30, then all other venues. In the last branch grades 4 to 6
// give 13 to 15 before the condition is looked at. Every result lies from 0 to 15.
int LevelClassCode(const TResult& race) {
  const int c = race.Condition(4);
  const int g = ClassGrade(race.Grade());
  const int venue = race.Venue;
  const int ageClass = race.AgeClass();
  if (venue < 30 && ageClass < 50 && race.Track() >= 100) {
    if (c == 4) return 4;
    if (c == 81) return 3;
    if (c != 91) return 0;
    switch (g) {
      case 1: return 10;
      case 2: return 11;
      case 3: return race.Distance() >= 4000 ? 15 : race.WeightType() == 1 ? 13 : 14;
      case 4: return 13;
      case 5: return 14;
      case 6: return 15;
      default: return 4;
    }
  }
  if (venue < 30 && ageClass < 50) {
    switch (c) {
      case 9: case 10: return g == 1 ? 6 : g == 2 ? 7 : 3;
      case 4: case 5: return g == 1 ? 4 : g == 2 ? 5 : 3;
      case 14: case 15: case 16: return 9;
      case 71: return race.MonthNumber() < 200304 && race.MeetingDay > 4 ? 2 : 1;
      case 72: return race.MeetingDay < 5 ? 1 : 2;
      case 81: return 3;
      case 91:
        switch (g) {
          case 1: case 2: case 3: return 11;
          case 4: return 13;
          case 5: return 14;
          case 6: return 15;
          default: return 9;
        }
      default: return 0;
    }
  }
  if (venue < 30) {
    switch (c) {
      case 3: case 4: return 4;
      case 6: case 7: case 8: return 6;
      case 81: return 3;
      case 91: return g == 1 ? 10 : g == 2 ? 11 : g == 3 ? 12 : 6;
      default: return 0;
    }
  }
  if (g == 4) return 13;
  if (g == 5) return 14;
  if (g == 6) return 15;
  if (c / 10 == 9) {
    if (g == 1 || g == 2) return 11;
    if (g == 3) return 12;
  }
  if (ageClass % 50 > 3) {
    switch (c) {
      case 101: return 7;
      case 102: return 8;
      case 103: return 9;
      case 104: return 10;
      default: return g == 1 ? 5 : g == 2 ? 6 : g == 3 ? 12 : 0;
    }
  }
  if (g == 3) return 12;
  if (race.Symbol() % 10 == 5) return 3;
  if (c / 10 == 7) return 1;
  if (g == 1) return 2;
  if (g == 2) return 4;
  return 0;
}

bool LevelApplies(int table, const TResult& race) {
  if (table == 1) return true;
  return table >= 2 && table <= 5 && race.Track() < 100;
}

TLevelCriteria LevelCriteria(int table, const TResult& race) {
  TLevelCriteria k;
  switch (table) {
    case 1: Table1(race, k); break;
    case 2: Table2(race, k); break;
    case 3:
      k.B = SurfaceClass(race);
      k.C = 1;
      k.D = ConditionOfSymbol(race);
      break;
    case 4:
    case 5:
      k.B = SurfaceClass(race);
      k.C = 1;
      k.D = SexCode(race, table);
      break;
    default: break;
  }
  return k;
}

// ---- The tables.

TLevel::TLevel(int table, std::string displayName)
    : TDataList(std::move(displayName), "LEVEL.DAT"), table_(table) {}

TLevel1::TLevel1() : TLevel(1, SJ("クラス別")) {}
TLevel2::TLevel2() : TLevel(2, SJ("年齢別")) {}
TLevel3::TLevel3() : TLevel(3, SJ("条件別")) {}
TLevel4::TLevel4() : TLevel(4, SJ("性別（季節）")) {}
TLevel5::TLevel5() : TLevel(5, SJ("性別（距離）")) {}

const std::map<int, TLevelData>& TLevel::Cells() { return gCells; }

void TLevel::ForgetCells() {
  gCells.clear();
  gLoadTried = false;
}

// The cells are read when a lookup or a rebuild first needs them. Before
// the first maintenance run there is no file, which is the normal state of
// a new database and not worth a message: every level is then 1.0.
void TLevel::EnsureLoaded() {
  // A non-empty map counts as loaded, so cells added by a rebuild are never overwritten by the
  // file.
  if (!gCells.empty() || gLoadTried) return;
  if (!fsys::Exists(LevelFilePath())) {
    gLoadTried = true;
    return;
  }
  Load();
}

void TLevel::Clear() {
  // Without this, a rebuild's new cells would leave the map non-empty, the file would never be
  // read, and Save would write LEVEL.DAT without the other tables' cells.
  EnsureLoaded();
  // Erases exactly the keys from table × 10^7 up to (table + 1) × 10^7.
  const int low = table_ * 10000000, high = low + 10000000;
  gCells.erase(gCells.lower_bound(low), gCells.lower_bound(high));
}

void TLevel::AddRace(const TResult& race) {
  if (!LevelApplies(table_, race)) return;
  const int distance = race.Distance();
  if (distance <= 0) return;
  const double a = RaceTimeFigure(race);
  const double b = _BaseList != nullptr ? _BaseList->GetBaseTime(race) : 0;
  if (a == 0 || b == 0) return;
  // Base time minus race figure, per metre, plus 1: base 100.0 and figure 99.0 over 1000 m give
  // 1.001. The other tables' deviations and the track index's deviation are then taken out.
  double v = (b - a) / distance + 1;
  v -= CombinedLevel(race, table_) - 1;
  v -= (_BabaList != nullptr ? _BabaList->GetTrackIndex(race, 1.0) : 1.0) - 1;
  const double w = YearWeight(race);
  if (!std::isfinite(v) || !std::isfinite(w)) return;
  const int key = LevelKey(table_, LevelCriteria(table_, race));
  // Creates the cell on first use; Clear already removed this table's loaded cells, so file values
  // are never summed in.
  TLevelData& cell = gCells[key];
  cell.Key = key;
  cell.Value += v * w;
  cell.Weight += w;
  ++cell.Count;
}

void TLevel::Load() {
  // Set before reading, so a file that fails to read is not retried at every lookup; the current
  // cells are then kept.
  gLoadTried = true;
  const std::string path = LevelFilePath();
  std::string data;
  if (ReadRecordFile(path, kRecordLength, data) != TRecordFileResult::kOk) return;
  gCells.clear();
  for (std::size_t at = 0; at < data.size(); at += kRecordLength) {
    const char* r = data.data() + at;
    TLevelData cell;
    cell.Key = ParseFixedField(r, 8);
    // Stored as the level × 10000: 10250 reads as 1.025.
    cell.Value = ParseFixedField(r + 8, 5) * 0.0001;
    cell.Count = ParseFixedField(r + 13, 5);
    gCells[cell.Key] = cell;
  }
}

void TLevel::Save() {
  // Covers the cells of every table. Zeroing Weight keeps a later Save, which walks all cells
  // again, from dividing a cell twice.
  for (auto& [key, cell] : gCells) {
    if (cell.Weight > 0) {
      cell.Value /= cell.Weight;
      cell.Weight = 0;
    }
  }
  Normalise();
  std::string out;
  out.reserve(gCells.size() * kRecordLength);
  for (const auto& [key, cell] : gCells) {
    AppendFixedNumber(out, cell.Key, 8);
    AppendFixedNumber(out, cell.Value * 10000, 5);
    AppendFixedNumber(out, cell.Count, 5);
    out += "\r\n";
  }
  // Runs before the write, so the next IsChanged compares the new file against the one it
  // replaced.
  Backup();
  const std::string path = LevelFilePath();
  // The file holds all five tables' cells, so each table's Save rewrites the whole file.
  if (!CreateFolderChain(DerivedFolder()) || !WriteFileAtomically(path, out)) ReportFileProblem(path, 0);
  const std::string dump = DumpPath();
  if (!CreateFolderChain(DerivedFolder()) || !WriteFileAtomically(dump, Dump())) {
    ReportFileProblem(dump, 0);
  }
}

double TLevel::GetLevel(const TLevelCriteria& c) {
  EnsureLoaded();
  return LevelOfCell(LevelKey(table_, c));
}

double TLevel::RaceLevel(const TResult& race) {
  return LevelApplies(table_, race) ? GetLevel(LevelCriteria(table_, race)) : 1.0;
}

std::string TLevel::DumpPath() const { return DerivedFolder() + "LEVEL" + std::to_string(table_) + ".TXT"; }

// Missing cells stay missing; only existing cells of the row (a, b, c) move.
void TLevel::Shift(int a, int b, int c, double offset) {
  for (int d = 0; d < kClassCodes; ++d) {
    auto it = gCells.find(LevelKey(table_, {a, b, c, d}));
    if (it != gCells.end()) it->second.Value -= offset;
  }
}

void TLevel::Normalise() {
  const TTableRanges r = RangesOf(table_);
  for (int a = r.a.low; a <= r.a.high; ++a) {
    for (int b = r.b.low; b <= r.b.high; ++b) {
      for (int c = r.c.low; c <= r.c.high; ++c) {
        auto level = [&](int cc, int d) { return LevelOfCell(LevelKey(table_, {a, b, cc, d})); };
        double offset = 0;
        if (table_ == 1) {
          // Division 1 is anchored on its class-3 cell; each higher
          // division is joined to the nearest lower one at its own highest
          // class present.
          offset = level(1, 3) - 1;
          int top = -1;
          for (int d = kClassCodes - 1; d >= 0 && top < 0; --d) {
            if (HasCell(LevelKey(table_, {a, b, c, d}))) top = d;
          }
          // Divisions are shifted in ascending order, so cells read here already hold shifted
          // values. Once (1, 3) is 1.0, the first term is 0, and cell (c, top) ends equal to the
          // lower division's cell at class top, provided those cells are positive.
          if (top >= 0) {
            for (int lower = c - 1; lower >= 1; --lower) {
              if (HasCell(LevelKey(table_, {a, b, lower, top}))) {
                offset += level(c, top) - level(lower, top);
                break;
              }
            }
          }
        } else if (table_ == 2) {
          // D 0 is never the anchor for table 2.
          for (int d = 1; d < kClassCodes; ++d) {
            if (HasCell(LevelKey(table_, {a, b, c, d}))) {
              offset = level(c, d) - 1;
              break;
            }
          }
        } else {
          offset = level(c, 1) - 1;
        }
        Shift(a, b, c, offset);
      }
    }
  }
}

// For each A, a line "[A]"; then, for each (B, C), a line of levels × 10000 and a line of counts.
// Each class code takes six characters, blank for a missing cell, and a non-finite value prints as
// 0.
std::string TLevel::Dump() const {
  const TTableRanges r = RangesOf(table_);
  std::string out;
  char text[32];
  for (int a = r.a.low; a <= r.a.high; ++a) {
    std::snprintf(text, sizeof text, "[%d]\n", a);
    out += text;
    for (int b = r.b.low; b <= r.b.high; ++b) {
      for (int c = r.c.low; c <= r.c.high; ++c) {
        std::string levels, counts;
        for (int d = 0; d < kClassCodes; ++d) {
          auto it = gCells.find(LevelKey(table_, {a, b, c, d}));
          if (it == gCells.end()) {
            levels += "      ";
            counts += "      ";
            continue;
          }
          const double value = std::isfinite(it->second.Value) ? it->second.Value * 10000 : 0;
          std::snprintf(text, sizeof text, "%6.0f", value);
          levels += text;
          std::snprintf(text, sizeof text, "%6d", it->second.Count);
          counts += text;
        }
        out += levels + "\n" + counts + "\n";
      }
    }
  }
  return out;
}

TLevel* LevelTable(int table) {
  switch (table) {
    case 1: return _Level1;
    case 2: return _Level2;
    case 3: return _Level3;
    case 4: return _Level4;
    case 5: return _Level5;
    default: return nullptr;
  }
}

// Example: other tables at 1.02 and 0.99 give 1 + 0.02 − 0.01 = 1.01; a null table adds nothing.
double CombinedLevel(const TResult& race, int excluded) {
  double level = 1;
  for (int t = 1; t <= 5; ++t) {
    if (t == excluded) continue;
    if (TLevel* table = LevelTable(t)) level += table->RaceLevel(race) - 1;
  }
  return level;
}
