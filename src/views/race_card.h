// A race card without its widgets: the races of a window in the opener's
// order, the one shown (loaded with its runners and their past runs, and
// scored), its grids, which pages it has, moving through the list, and
// what a past-race window opened from it shows. The race card window
// shows it; the command line prints its grids.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "database/race.h"
#include "views/bet_grids.h"
#include "views/card_grid.h"
#include "views/runner_grids.h"

// The grids of the window.
enum class TCardGridId {
  HorseList,   // 出馬表
  HorseInfo,   // the past form beside it
  Result,      // 成績表
  Tan,         // 単勝
  Fuku,        // 複勝
  WakuRen,     // 枠連
  UmaRen,      // 馬連
  Wide,        // ワイド
  UmaTan,      // 馬単
  SanRenFuku,  // ３連複
  SanRenTan,   // ３連単
};
inline constexpr int kCardGridCount = 11;

// The bet type of a bet grid (0-7); -1 for the runner grids.
int GridBetType(TCardGridId id);

// The grid of a name as the command line takes it: "出馬表", "成績表" or
// the name of a bet type (CP932); false for any other name.
bool CardGridOfName(const std::string& name, TCardGridId& id);

// The pages of the window, in their order.
inline constexpr int kCardPage = 0;     // 出馬表
inline constexpr int kTanFukuPage = 1;  // 単勝・複勝・枠連
inline constexpr int kUmaRenPage = 2;   // 馬連・ワイド
inline constexpr int kSanRenPage = 3;   // 馬単・３連複・３連単
inline constexpr int kResultPage = 4;   // 成績表

class TRaceCard {
 public:
  // A card on `races` at `index` (an index outside the list shows the
  // first race). `captionFormat`: a printf format of the race's place in
  // the list counted from 1, put before the caption ("" for none);
  // `highlights`: registration numbers of horses to pick out.
  TRaceCard(std::vector<TRace> races, int index, std::string captionFormat = {}, std::vector<int> highlights = {});
  TRaceCard(const TRaceCard&) = delete;
  TRaceCard& operator=(const TRaceCard&) = delete;

  // Loads the runners of the current race with their past runs and
  // scores it.
  void Show();
  // Moves by `step` races, round the ends of the list, and shows the race
  // there, after letting go of the runners of the race left. False (and
  // nothing done) when the list holds fewer than two races.
  bool Move(int step);
  // Every race of the list replaced by its latest version from the race
  // cache; then the current race is shown again.
  void Reload();

  const std::vector<TRace>& Races() const { return races_; }
  int Index() const { return index_; }
  const std::string& CaptionFormat() const { return captionFormat_; }
  const std::vector<int>& Highlights() const { return shown_.highlights; }
  // The race shown, with its runners, scores and bets once shown.
  const TRace& Race() const { return shown_.race; }
  double Level() const { return shown_.level; }

  std::string Caption() const;
  std::string Header() const;
  std::string CardFooterText() const;
  std::string ResultFooterText() const;
  std::string OddsLineText(int type) const;

  // The race has results (data kind 3 and above, but not 9): the 成績表
  // page is shown, and first.
  bool HasResults() const;
  int FirstPage() const { return HasResults() ? kResultPage : kCardPage; }
  // A bet type has candidates, so its grid is shown.
  bool BetShown(int type) const { return shown_.race.BetCount(type) > 0; }
  // The latest news of the race can be fetched (data kind 2 to 6).
  bool CanFetch() const;

  TCardGrid& Grid(TCardGridId id);
  const TCardGrid& Grid(TCardGridId id) const;
  // The row first selected in a runner grid: the first highlighted
  // horse's, else the first.
  int HighlightRow(TCardGridId id) const;
  // The row of a runner in a runner grid: by registration number when it
  // is above 0, else by horse number; -1 when none.
  int RunnerRow(TCardGridId id, int horseID, int horseNo) const;
  // The runner of a row of the card grids (HorseList, HorseInfo) or of the
  // result grid; null for none.
  const THorse* RunnerAt(TCardGridId id, int row) const;

  // What a card opened on a runner's past race shows: the runner's past
  // races, the one of the column first, the runner and then the other
  // runners of this race picked out. No races when the runner has none.
  struct TPastRaces {
    std::vector<TRace> races;
    int index = 0;
    std::vector<int> highlights;
  };
  TPastRaces PastRaces(int row, int column) const;

 private:
  std::vector<TRace> races_;
  int index_ = 0;
  std::string captionFormat_;
  TCardRace shown_;
  THorseListGrid horseList_{shown_};
  THorseInfoGrid horseInfo_{shown_};
  TResultGrid result_{shown_};
  TTanGrid tan_{shown_};
  TFukuGrid fuku_{shown_};
  std::array<std::unique_ptr<TCombinationGrid>, 6> combinations_;
};
