// Races for the race card's tests, built in memory from records: a race
// with the fields its caption, header and footers show, and runners with
// the fields of the card and the result grids.
#pragma once

#include <string>
#include <vector>

#include "database/horse.h"
#include "database/race.h"

namespace card {

struct TRaceSpec {
  std::string key = "2005060505030411";  // date, course, meeting, day, race
  char dataKind = '2';
  std::string title = "";    // UTF-8 main title
  char grade = ' ';
  std::string ageCode = "13";
  std::string symbol = "000";
  int weightType = 3;
  int condition = 5;         // class condition of the youngest group
  int distance = 1600;
  int track = 17;            // record track code: 17 turf, 23 dirt, 51 jumps
  int startTime = 1540;
  int weather = 1;
  int turfGoing = 1;
  int dirtGoing = 0;
  std::vector<int> laps;     // tenths
  int jumpMileTime = 0;      // MSST as stored
  int last3F = 0;            // the leader's, tenths
  int last4F = 0;
  int registered = 0;        // 0: the number of runners
};

struct TRunnerSpec {
  int horseNo = 1;
  int frame = -1;            // -1: (horse number + 1) ÷ 2
  std::string name = "ミズナラ";
  int sex = 1;
  bool blinker = false;
  int carried = 570;
  std::string jockey = "武豊";
  std::string trainer = "藤沢";
  int bodyWeight = 0;
  char abnormality = '0';
  int position = 0;
  int time = 0;              // MSST as stored
  std::string margin = "";   // 3-character margin code
  int odds = 0;              // × 10
  int popularity = 0;
  int last3F = 0;            // tenths
  int recordFlag = 0;
  int mark = 0;
  double probability = 0;
};

TResult MakeRace(const TRaceSpec& spec);

// A runner of the race as a horse (registration number 2001100000 + its
// horse number), its runner record of the race's data kind.
THorse MakeRunner(const TResult& race, const TRunnerSpec& spec);

// The race card of the race with its runners: the runners are added to the
// race too, so that its results list them.
TRace MakeCard(const TRaceSpec& race, const std::vector<TRunnerSpec>& runners);

}  // namespace card
