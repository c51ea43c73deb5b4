/*
 * Rescales a figure about 1 by the race's surface kind, then adds a venue or meeting-code
 * adjustment; the level figure and the display index are built on it.
 */
#include "analysis/surface_scale.h"

#include <algorithm>

#include "analysis/level_list.h"
#include "database/race_codes.h"
#include "database/result.h"

double SurfaceScale(double x, const TResult& race, int meetingCode) {
  double a = 0, b = 0;
  switch (race.SurfaceKind()) {
    case 1: a = 1.24; break;
    case 2: a = 0.76; break;
    case 3: a = 0.5, b = 6; break;
    default: return x;
  }
  // Example: x = 1.1 on surface kind 1 gives 0.1 × 1.24 + 1 = 1.124, and at a venue above 10 this
  // becomes 0.124 × 0.96 + 1 = 1.11904.
  const double scaled = (x - 1) * a + 1 + b * 0.001;
  if (race.Venue > 10) return (scaled - 1) * 0.96 + 1;
  // Meetings with lower classes (by their meeting code) run a little lower.
  static constexpr double kMeetingShift[4] = {0, -3, -4, -2};
  // Only a class grade of 4 or below lets the meeting code's last digit pick a shift; a digit of 4
  // or more adds nothing.
  const int m = ClassGrade(race.Grade()) <= 4 ? meetingCode % 10 : 0;
  return scaled + (m >= 0 && m < 4 ? kMeetingShift[m] : 0) * 0.001;
}

double SurfaceScale(double x, const TResult& race) { return SurfaceScale(x, race, MeetingCode(race)); }

double LevelFigure(const TResult& race) { return SurfaceScale(CombinedLevel(race, 0), race); }

double DisplayIndex(double value, double reference) {
  if (reference <= 0) return value;
  return std::max((value - reference) * 700 + 50, 0.0);
}
