// The lines of the race card window around its grids: the caption, the
// race line of the header, the odds line of a bet type and the two
// footers. CP932; every width counts bytes.
#pragma once

#include <string>

class TRace;
class TResult;

// The caption: `format` (a printf format of one integer, the race's place
// in the window's list counted from 1; may be empty) filled with `number`,
// then the date, the racecourse, the race number, the race name and, for a
// graded race, its grade in brackets.
std::string RaceCardCaption(const std::string& format, int number, const TResult& race);

// The race line: kind, entrant condition, class, weights, course,
// distance, weather and going, start time, side by side in fixed widths.
std::string RaceCardHeader(const TResult& race);

// "<" the value ">" for a pace value above 0, else "".
std::string PaceText(double pace);

// Under the runners: the expected pace of the scoring.
std::string CardFooter(const TRace& race);

// Under the results: the race's pace, then for a flat race its furlong
// laps, for a jump race its mile time and last four and three furlongs.
std::string ResultFooter(const TResult& race);

// The odds line above the grid of a bet type (0-7): its name and which
// odds are shown.
std::string OddsLine(const TRace& race, int type);

// The name of a bet type 0-7 ("単勝" … "３連単"); "" outside.
const std::string& BetTypeName(int type);
