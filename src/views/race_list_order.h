// The orders of the race list. A sort code names a column by its number
// from 1 ("年月日" is 1); a negative code sorts the other way. Codes with an
// order: 1 the race identifier, 2 the racecourse, 5 the race kind, 8 the
// track and then the distance, 11 the date and then the post time. Every
// order breaks ties by the race identifier, in its own direction; any other
// code keeps the races in the order they were read.
#pragma once

#include <vector>

#include "database/race.h"

// Whether `code` (or its negation) sorts the races.
bool RaceListSortsBy(int code);

// Sorts `races` by `code`; a code without an order leaves them as they are.
void SortRaceList(std::vector<TRace>& races, int code);

// The code after a click on the header of `column` (0-based) while the
// stored code is `code`: the same column flips the direction, another
// column takes over the old direction.
int NextRaceListSortCode(int code, int column);
