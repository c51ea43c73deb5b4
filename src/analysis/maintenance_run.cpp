/*
 * Rebuilds the base times and the five level tables in turn from every stored race, with the
 * track-condition index rebuilt before each cycle, until no list in the active set changes or the
 * rebuild cap is reached. Run takes the data-folder lock, collects the keys and drives the loop.
 * Rebuild clears one list, feeds it every key's races through AddKey, then saves and reloads it.
 * RacesOf asks the race cache once per key for the key's race IDs and reuses them on later passes,
 * so keyRaces_ and keyRacesKnown_ must be sized to keys_ before the first rebuild.
 */
#include "analysis/maintenance_run.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>

#include "analysis/baba_list.h"
#include "analysis/base_list.h"
#include "analysis/level_list.h"
#include "app/data_folder_lock.h"
#include "app/file_system.h"
#include "app/front_end.h"
#include "app/program_folder.h"
#include "app/settings.h"
#include "app/settings_keys.h"
#include "app/sjis.h"
#include "database/key_listing.h"
#include "database/race.h"
#include "database/race_cache.h"
#include "database/race_reader.h"

namespace {

// The six slots of TMaintenanceLists::lists: base times, then level tables 1-5; the debug count
// and target are held within this.
constexpr int kListCount = 6;

// The share of the finishers that ran at least as fast as the race's time
// figure, for the diagnostic file.
double ShareAtOrInsideFigure(const TResult& race) {
  const double figure = RaceTimeFigure(race);
  int inside = 0;
  for (const TResultInfo& runner : race.Runners()) {
    if (runner.Time() > 0 && runner.Time() <= figure) ++inside;
  }
  // Runners with no time (0 or less) never count as inside, but the divisor is every finisher. For
  // example, 3 of 10 finishers at or under the figure gives 0.3. Callers skip races without
  // finishers.
  return static_cast<double>(inside) / race.Finishers();
}

}  // namespace

std::string MaintenanceCaption(const std::string& listName, int pass) {
  std::string caption = listName + SJ("メンテナンス");
  // Run always passes a pass of 1 or more, so its captions always carry the suffix, e.g. "（2回目）"
  // for the second cycle.
  if (pass > 0) caption += SJ("（") + std::to_string(pass) + SJ("回目）");
  return caption;
}

void DeleteMaintenanceBackups() {
  // All five level tables share LEVEL.DAT and its LEVEL.BAK, so table 1's backup path stands for
  // them all.
  if (_BaseList != nullptr) fsys::Unlink(_BaseList->BackupPath());
  if (_Level1 != nullptr) fsys::Unlink(_Level1->BackupPath());
}

TMaintenanceLists ProcessMaintenanceLists() {
  return {{_BaseList, _Level1, _Level2, _Level3, _Level4, _Level5}, _BabaList};
}

TMaintenanceRun::TMaintenanceRun(TRunView& view, TMaintenanceLists lists) : view_(view), lists_(lists) {}

// One key per JRA meeting (kind 23) and one per other racecourse and year
// (kind 24), from every race index, whatever the racecourse code.
std::vector<TKeyInfo> TMaintenanceRun::CollectKeys() { return ListKeys(kAllStoredRaces, 0); }

TMaintenanceOutcome TMaintenanceRun::Run() {
  TMaintenanceOutcome outcome;
  TDataFolderLock lock;  // one job at a time in the data folder
  // A failed lock is reported as a cancelled run, with no keys collected.
  if (!lock.Acquire(SJ("再構築"))) {
    outcome.cancelled = true;
    return outcome;
  }
  view_.SetStatus(0, SJ("成績ファイルの検索中"));
  keys_ = CollectKeys();
  outcome.keys = static_cast<int>(keys_.size());
  if (keys_.empty()) {
    view_.SetStatus(0, "");
    return outcome;
  }
  view_.SetProgress(0, 0, outcome.keys);
  // One slot per key, reset on each run, so that RacesOf can index by key position.
  keyRaces_.assign(keys_.size(), {});
  keyRacesKnown_.assign(keys_.size(), false);
  writeDiagnostics_ = ReadBool(ini::kDebug, ini::kBaseTime, false);

  // Which lists take part and where the cycle starts are debugging
  // switches; values the loop cannot use are held at the nearest usable one.
  const int count = std::clamp(ReadInteger(ini::kDebug, ini::kCount, ini::kCountDefault), 1, kListCount);
  // A negative target counts as 0. The start is taken modulo count again below: with count 3 and
  // target 4, the first list rebuilt is lists[1].
  const int target = std::max(ReadInteger(ini::kDebug, ini::kTarget, 0), 0) % kListCount;
  std::array<int, kListCount> changed;
  // Every entry starts at 1 so the loop runs at least once. Only the first count entries are
  // checked, and each holds whether that list's most recent rebuild changed it.
  changed.fill(1);
  auto anyChanged = [&] {
    int sum = 0;
    for (int k = 0; k < count; ++k) sum += changed[static_cast<std::size_t>(k)];
    return sum > 0;
  };
  for (int i = 0; anyChanged() && i < kMaxRebuilds; ++i) {
    // Cycles are numbered from 1. For example, with count 6, rebuild i = 7 belongs to pass 2.
    const int pass = i / count + 1;
    // The track index is rebuilt once at the start of each cycle; a cancelled rebuild ends the
    // whole run.
    if (i % count == 0 && lists_.trackIndex != nullptr) {
      ++outcome.trackRebuilds;
      if (!Rebuild(*lists_.trackIndex, pass)) break;
    }
    if (view_.Cancelled()) break;
    const int k = (target + i) % count;
    TDataList* list = lists_.lists[static_cast<std::size_t>(k)];
    if (list == nullptr) {
      // An absent list counts as unchanged, so it never keeps the loop going.
      changed[static_cast<std::size_t>(k)] = 0;
      continue;
    }
    ++outcome.listRebuilds;
    if (!Rebuild(*list, pass)) break;
    changed[static_cast<std::size_t>(k)] = list->IsChanged() ? 1 : 0;
  }
  outcome.cancelled = view_.Cancelled();
  FrontEnd().ShowInformation(outcome.cancelled ? SJ("メンテナンス中止") : SJ("メンテナンス完了"));
  // The cache is cleared whether the run finished or was cancelled.
  if (_CacheList != nullptr) _CacheList->Clear();
  return outcome;
}

bool TMaintenanceRun::Rebuild(TDataList& list, int pass) {
  const std::string& name = list.DisplayName();
  view_.SetCaption(MaintenanceCaption(name, pass));
  const int total = static_cast<int>(keys_.size());
  view_.SetProgress(0, 0, total);
  // On cancel the list reloads its file, so an interrupted rebuild leaves the list as the file
  // holds it.
  list.Clear();
  for (std::size_t k = 0; k < keys_.size(); ++k) {
    FrontEnd().ProcessPending();
    if (view_.Cancelled()) {
      list.Load();
      return false;
    }
    view_.SetStatus(0, keys_[k].Label(true) + SJ("の処理中"));
    AddKey(list, k);
    view_.SetProgress(0, static_cast<int>(k) + 1, total);
  }
  view_.SetProgress(0, total, total);
  view_.SetStatus(0, name + SJ("の書込み中"));
  list.Save();
  // Reloading after saving makes the list hold exactly what was written.
  view_.SetStatus(0, name + SJ("の読込み中"));
  list.Load();
  return true;
}

std::vector<TRace> TMaintenanceRun::RacesOf(std::size_t k) {
  // Without a race cache, each call reads the key's races afresh, with nothing remembered between
  // passes.
  if (_CacheList == nullptr) return RacesOfKey(keys_[k]);
  if (!keyRacesKnown_[k]) {
    const TKeyInfo& key = keys_[k];
    const std::vector<TRaceID>* index = _CacheList->RaceIndex(key.Year);
    if (index == nullptr) return {};  // reported; read again next time
    for (const TRaceID& id : *index) {
      if (key.Contains(id)) keyRaces_[k].push_back(id);
    }
    keyRacesKnown_[k] = true;
  }
  std::vector<TRace> races;
  races.reserve(keyRaces_[k].size());
  for (const TRaceID& id : keyRaces_[k]) {
    const TResult& r = _CacheList->Race(id);
    // A race the cache returns with Year 0 is skipped.
    if (r.Year != 0) races.push_back(TRace(r));
  }
  return races;
}

void TMaintenanceRun::AddKey(TDataList& list, std::size_t k) {
  const std::vector<TRace> races = RacesOf(k);
  for (const TRace& race : races) {
    // Only races whose data kind is 7 or more are added to the list.
    if (race.DataKind() > 6) list.AddRace(race);
  }
  // The diagnostic file is written only when the debug switch is on and only while the track index
  // is being rebuilt. Each key appends its rows to ANA_B.CSV.
  if (!writeDiagnostics_ || &list != lists_.trackIndex) return;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(fsys::OpenStream(ProgramFolder() + "ANA_B.CSV", "ab"),
                                                       std::fclose);
  if (!file) return;
  for (const TRace& race : races) {
    // A race without finishers has no share to give.
    if (race.Venue >= 30 || race.Finishers() <= 0) continue;
    // Each row is the year, the race code zero-padded to 8 digits, the surface kind and the share.
    std::fprintf(file.get(), "%d,%08d,%d,%f\n", race.Year, race.RaceCode(), race.SurfaceKind(),
                 ShareAtOrInsideFigure(race));
  }
}
