// The cells of a race in the race list: date, meeting, race number, name,
// kind, condition, weights, course, going, field, post time, weather. The
// window's grid and the command line show the same texts.
#pragma once

#include <array>
#include <string>

#include "database/result.h"

inline constexpr int kRaceListColumns = 12;

// The column captions ("年月日" … "天候").
const std::array<std::string, kRaceListColumns>& RaceListCaptions();

// The text of one cell of a race's row (CP932); empty outside 0-11.
std::string RaceListCell(const TResult& race, int column);

// The texts of one race's row (CP932).
std::array<std::string, kRaceListColumns> RaceListRow(const TResult& race);
