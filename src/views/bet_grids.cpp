/*
 * Implements three TCardGrid kinds over the TRace held in a shared TCardRace. A cell reads its bet
 * with race.Bet and its odds with race.BetOdds only when it is asked for, so the grids follow
 * whatever race the TCardRace holds. Colours mark the rows whose bet paid out: win candidates and
 * combinations take the winning colour, and place candidates take the first highlight colour.
 */
#include "views/bet_grids.h"

#include <array>
#include <vector>

#include "app/format_text.h"
#include "app/sjis.h"
#include "views/race_card_texts.h"

namespace {

// The bet type numbers that race.Bet and race.BetOdds take.
constexpr int kWin = 0, kPlace = 1, kWide = 4;

template <std::size_t N>
std::string CaptionOf(const std::array<const std::string*, N>& captions, int column) {
  return column >= 0 && column < static_cast<int>(N) ? *captions[static_cast<std::size_t>(column)] : std::string();
}

// A bet counts as won when its payout is above zero; a negative row never counts as won.
bool Won(const TRace& race, int type, int row) { return row >= 0 && race.Bet(type, row).Payout > 0; }

// The magenta of a winning combination.
TCellColours WinningColours() { return {std::nullopt, FrameBackColour(8)}; }

// A linear search of the runners by horse number, giving null when none carries it. Callers show
// that case as frame 0 and a blank name.
const THorse* HorseOfNumber(const TRace& race, int horseNo) {
  for (const THorse& horse : race.Horses()) {
    if (horse.HorseNo() == horseNo) return &horse;
  }
  return nullptr;
}

}  // namespace

TCellColours TanFukuColours(const TRace& race, int row) {
  // Checked first, so a row whose win candidate won takes the winning colour even when its place
  // candidate also paid.
  if (Won(race, kWin, row)) return WinningColours();
  if (Won(race, kPlace, row)) return {std::nullopt, HighlightColour(1)};
  return {};
}

// ---- KaimeTan.

int TTanGrid::Columns() const { return 7; }

std::string TTanGrid::Caption(int column) const {
  static const std::array<const std::string*, 7> captions = {&SJ("順位"),   &SJ("馬番"),   &SJ("枠番"),  &SJ("馬名"),
                                                             &SJ("単勝率"), &SJ("オッズ"), &SJ("期待値")};
  return CaptionOf(captions, column);
}

int TTanGrid::Rows() const { return shown_.race.BetCount(kWin); }

std::string TTanGrid::Text(int row, int column) const {
  if (row < 0 || row >= Rows()) return "";
  const TRace& race = shown_.race;
  const TBetData bet = race.Bet(kWin, row);
  // Value is the probability as a fraction. The expected value is odds × probability × 100, so
  // 0.25 at odds 5.0 shows 125.0.
  const double probability = bet.Value;
  const double odds = race.BetOdds(kWin, row);
  const THorse* horse = HorseOfNumber(race, bet.No[0]);
  switch (column) {
    case 0: return Format("%4d", row + 1);
    case 1: return Format("%4d", bet.No[0]);
    case 2: return Format("%4d", horse != nullptr ? horse->Frame() : 0);
    case 3: return Format("%-18s", horse != nullptr ? horse->HorseName().c_str() : "");
    case 4: return Format("%6.1f", probability * 100);
    case 5: return Format("%6.1f", odds);
    case 6: return Format("%6.1f", odds * probability * 100);
    default: return "";
  }
}

TCellColours TTanGrid::Colours(int row, int column) const {
  if (row < 0 || row >= Rows() || column < 0 || column >= Columns()) return {};
  return TanFukuColours(shown_.race, row);
}

// ---- KaimeFuku.

int TFukuGrid::Columns() const { return 3; }

std::string TFukuGrid::Caption(int column) const {
  static const std::array<const std::string*, 3> captions = {&SJ("複勝率"), &SJ("オッズ"), &SJ("期待値")};
  return CaptionOf(captions, column);
}

int TFukuGrid::Rows() const { return shown_.race.BetCount(kPlace); }

std::string TFukuGrid::Text(int row, int column) const {
  if (row < 0 || row >= Rows()) return "";
  const TRace& race = shown_.race;
  const double probability = race.Bet(kPlace, row).Value;
  // BetOdds index 0 and 1 give the low and high ends of the place odds; the expected value uses
  // the low end.
  const double low = race.BetOdds(kPlace, row, 0);
  switch (column) {
    case 0: return Format("%6.1f", probability * 100);
    case 1: return Format("%6.1f-%5.1f", low, race.BetOdds(kPlace, row, 1));
    case 2: return Format("%6.1f", low * probability * 100);
    default: return "";
  }
}

TCellColours TFukuGrid::Colours(int row, int column) const {
  if (row < 0 || row >= Rows() || column < 0 || column >= Columns()) return {};
  return TanFukuColours(shown_.race, row);
}

// ---- The combination grids.

int TCombinationGrid::Columns() const { return 5; }

std::string TCombinationGrid::Caption(int column) const {
  switch (column) {
    case 0: return SJ("順位");
    case 1: return BetTypeName(type_);
    case 2: return SJ("確率");
    case 3: return SJ("オッズ");
    case 4: return SJ("期待値");
    default: return "";
  }
}

int TCombinationGrid::Rows() const { return shown_.race.BetCount(type_); }

std::string TCombinationGrid::Text(int row, int column) const {
  if (row < 0 || row >= Rows()) return "";
  const TRace& race = shown_.race;
  const TBetData bet = race.Bet(type_, row);
  // Types 6 and above decode three horse numbers; the others decode two.
  const bool three = type_ >= 6;
  switch (column) {
    case 0: return Format("%4d", row + 1);
    case 1: {
      // The combination packs two decimal digits per horse: 512 shows as "  5-12" and 10203 as "
      // 1- 2- 3".
      const int code = bet.Combination();
      if (three) return Format("%4d-%2d-%2d", code / 10000, code / 100 % 100, code % 100);
      return Format("%3d-%2d", code / 100, code % 100);
    }
    case 2: return Format("%6.1f", bet.Value * 100.0);
    case 3: {
      const double low = race.BetOdds(type_, row, 0);
      // Only the wide type shows an odds range, low to high. The other types show one figure, in a
      // wider field for three-number types.
      if (type_ == kWide) return Format("%8.1f-%7.1f", low, race.BetOdds(type_, row, 1));
      return Format(three ? "%10.1f" : "%8.1f", low);
    }
    // Uses the low odds, so for the wide type this is the expected value at the low end of the
    // range.
    case 4: return Format("%8.1f", race.BetOdds(type_, row, 0) * bet.Value * 100.0);
    default: return "";
  }
}

TCellColours TCombinationGrid::Colours(int row, int column) const {
  if (row < 0 || row >= Rows() || column < 0 || column >= Columns()) return {};
  // Only a paid-out combination is coloured; other rows keep the grid's own colours.
  return Won(shown_.race, type_, row) ? WinningColours() : TCellColours{};
}
