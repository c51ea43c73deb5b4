// How long a race card takes to open: loading the race's runners with their
// past runs, scoring it, and making the texts and colours of the rows a
// window shows at once on every page (the combination grids' other rows are
// made only when scrolled to). First with an empty race cache, then again
// and again with the meetings in the cache. Runs on the test programs'
// sample database, on its race with the largest field.
//
//   bench_race_card [rounds]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "analysis/process_objects.h"
#include "support/recording_front_end.h"
#include "support/sample_database.h"
#include "support/temp_home.h"
#include "views/race_card.h"
#include "views/race_list.h"

namespace {

// The rows a window of the usual size shows of each grid.
constexpr int kVisibleRows = 20;

using TClock = std::chrono::steady_clock;

double Milliseconds(TClock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Opens a card on the race and makes the visible cells of every grid;
// returns a sum of the text lengths so that nothing is left out.
std::size_t Open(const TRace& race) {
  TRaceCard card({race}, 0);
  card.Show();
  std::size_t bytes = 0;
  for (int id = 0; id < kCardGridCount; ++id) {
    const TCardGrid& grid = card.Grid(static_cast<TCardGridId>(id));
    for (int row = 0; row < grid.Rows() && row < kVisibleRows; ++row) {
      for (int column = 0; column < grid.Columns(); ++column) {
        bytes += grid.Text(row, column).size();
        bytes += grid.Colours(row, column).back.has_value() ? 1 : 0;
      }
    }
  }
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  TTempHome home;
  TRecordingFrontEnd front;
  CopySampleDatabase(home.path());
  CreateProcessObjects();

  // The settled race with the largest field among the meetings.
  TRace widest;
  {
    TRaceList meetings(23, 1);
    for (int key = 0; key < static_cast<int>(meetings.Keys().size()); ++key) {
      meetings.Show(key);
      for (const TRace& race : meetings.Races()) {
        if (race.DataKind() >= 7 && race.RunnerCount() > widest.RunnerCount()) widest = race;
      }
    }
  }
  DestroyProcessObjects();
  if (widest.RunnerCount() == 0) {
    std::fprintf(stderr, "bench_race_card: no settled race in the sample database\n");
    return 1;
  }

  // Fresh process objects: the race cache holds nothing yet.
  CreateProcessObjects();
  const TClock::time_point coldStart = TClock::now();
  std::size_t bytes = Open(widest);
  const double cold = Milliseconds(TClock::now() - coldStart);

  const TClock::time_point warmStart = TClock::now();
  for (int i = 0; i < rounds; ++i) bytes += Open(widest);
  const double warm = Milliseconds(TClock::now() - warmStart) / rounds;
  DestroyProcessObjects();

  std::printf("race %s, %d runners\n", widest.RaceKey().c_str(), widest.RunnerCount());
  std::printf("first opening (empty race cache): %8.1f ms\n", cold);
  std::printf("opening again (meetings cached):  %8.1f ms (mean of %d)\n", warm, rounds);
  std::printf("(%zu bytes of text)\n", bytes);
  return 0;
}
