#include "views/race_list_order.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

// |code|, also for the one code whose negation does not fit (the settings
// file may hold any number).
int Magnitude(int code) { return code == INT_MIN ? INT_MAX : std::abs(code); }

// The primary order of a code: negative when a comes first, positive when
// b does, 0 when they tie.
int ComparePrimary(const TRace& a, const TRace& b, int code) {
  auto compare = [](int x, int y) { return x < y ? -1 : (x > y ? 1 : 0); };
  switch (code) {
    case 2: return compare(a.Venue, b.Venue);
    case 5: return compare(a.AgeClass(), b.AgeClass());
    case 8: {
      const int track = compare(a.Track(), b.Track());
      return track != 0 ? track : compare(a.Distance(), b.Distance());
    }
    case 11: {
      const int date = compare(a.DateNumber(), b.DateNumber());
      return date != 0 ? date : compare(a.StartTime(), b.StartTime());
    }
    default: return 0;  // 1: the identifier alone
  }
}

}  // namespace

bool RaceListSortsBy(int code) {
  switch (Magnitude(code)) {
    case 1:
    case 2:
    case 5:
    case 8:
    case 11: return true;
    default: return false;
  }
}

void SortRaceList(std::vector<TRace>& races, int code) {
  if (!RaceListSortsBy(code)) return;
  const int column = Magnitude(code);
  const bool descending = code < 0;
  std::stable_sort(races.begin(), races.end(), [&](const TRace& a, const TRace& b) {
    int order = ComparePrimary(a, b, column);
    if (order == 0) {
      const TRaceID& x = a;
      const TRaceID& y = b;
      order = x < y ? -1 : (y < x ? 1 : 0);
    }
    return descending ? order > 0 : order < 0;
  });
}

int NextRaceListSortCode(int code, int column) {
  if (Magnitude(code) == column + 1) return -code;
  return code < 0 ? -(column + 1) : column + 1;
}
