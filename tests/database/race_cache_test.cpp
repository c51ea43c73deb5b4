// The race cache over record files written by the sample world's writers.
#include "database/race_cache.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "analysis/baba_list.h"
#include "analysis/process_objects.h"
#include "app/file_io.h"
#include "app/record_file_handle.h"
#include "app/sjis.h"
#include "database/jv_records.h"
#include "database/database_files.h"
#include "database/key_listing.h"
#include "database/race_codes.h"
#include "database/race_reader.h"
#include "sample/sample_news_records.h"
#include "sample/sample_race_records.h"
#include "support/recording_front_end.h"
#include "support/sample_race_of_key.h"
#include "support/temp_home.h"

namespace {

// Turns a 16-character key into a TRaceID through SetRaceKey; every test asks the cache for races
// this way.
TRaceID Key(const std::string& key) {
  TRaceID id;
  id.SetRaceKey(std::string_view(key));
  return id;
}

// A race of `runners` runners (horse numbers 1..n, horses 0..n-1 of the
// world) keyed by `key` (YYYYMMDDJJKKNNRR).
sample::TRace MakeRace(const std::string& key, int track, int runners) {
  // Starts from SampleRaceOfKey(key) and overwrites the fields the tests compare against, so any
  // key gives the same card apart from its number, track and runners.
  sample::TRace race = SampleRaceOfKey(key);
  race.weekday = 1;
  race.distance = 1600;
  race.track = track;
  // Track codes 51 and above make a jump race, 23-50 dirt and the rest turf: track 17 is turf, 23
  // dirt and 54 a jump race, as the group-code cases use them.
  race.surface = track >= 51 ? sample::kJump : track >= 23 ? sample::kDirt : sample::kTurf;
  race.ageCode = 13;
  race.conditions = {0, 5, 5, 5, 5};
  race.registered = race.starters = race.finishers = runners;
  // Race 1 starts at 1030, the start time AppliesTheDaysNewsByDataKind expects when no TC news
  // applies.
  race.startTime = 1000 + 30 * race.raceNo;
  race.weather = 2;
  race.turfGoing = race.dirtGoing = 2;
  // Runner i is horse i of the world, horse number and frame i + 1, finishing in number order with
  // times 960, 961, ..., so races of up to four runners fit the four horses SetUp makes.
  for (int i = 0; i < runners; ++i) {
    sample::TRunner r;
    r.horse = i;
    r.horseNo = r.frame = i + 1;
    r.age = 4;
    r.jockeyCode = 101;
    r.carried = 570;
    r.position = r.arrival = i + 1;
    r.time = 960 + i;
    race.runners.push_back(r);
  }
  return race;
}

// Every test reaches the cache through _CacheList between CreateProcessObjects and
// DestroyProcessObjects, reading files the fixture writes into the temporary home.
class RaceCache : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateProcessObjects();
    for (int i = 0; i < 4; ++i) {
      sample::THorse h;
      // IDs 2021100001-2021100004, all of birth year 2021, the year the index and master tests
      // read.
      h.id = 2021100001 + i;
      h.name = Utf8ToSjis("ミズナラ");
      h.sex = 1;
      world_.horses.push_back(h);
    }
    sample::TPerson jockey;
    jockey.code = 1234;
    // Jockey code 1234 is the one the JC news record in AppliesTheDaysNewsByDataKind names; the
    // runner then reads this name back.
    jockey.name = SJ("ミズナラ  太郎");
    world_.jockeys.push_back(jockey);
  }
  void TearDown() override { DestroyProcessObjects(); }

  // Writes the RA and SE files of a meeting; every runner's data kind is
  // `runnerKinds[horseNo - 1]` when given, else the race's.
  void WriteMeeting(const std::string& fileNumber, std::vector<sample::TRace> races, char raceKind,
                    const std::string& runnerKinds = "") {
    // The race records and runner records of all races go into two strings, one file each, so a
    // meeting's races share one RA file and one SE file.
    std::string ra, se;
    for (sample::TRace& race : races) {
      // Compares chars, so kinds '7'-'9' and 'A' all mark the race settled.
      race.settled = raceKind >= '7';
      ra += sample::RaRecord(race, raceKind, 20250101);
      for (const sample::TRunner& r : race.runners) {
        // runnerKinds is indexed by horse number: with "2227", runners 1-3 get kind '2' and runner
        // 4 kind '7'; a shorter string leaves the remaining runners at the race's kind.
        std::size_t i = static_cast<std::size_t>(r.horseNo - 1);
        char kind = i < runnerKinds.size() ? runnerKinds[i] : raceKind;
        se += sample::SeRecord(world_, race, r, kind, 20250101);
      }
    }
    // The file number is the meeting's, e.g. "20250402" for the meeting whose keys read
    // 2025MMDD0402..., and is what ForgetMeeting takes.
    home_.WriteFile("DATA/RA/" + fileNumber + ".DAT", ra);
    home_.WriteFile("DATA/SE/" + fileNumber + ".DAT", se);
  }

  // The temporary home the cache reads DATA/ from.
  TTempHome home_;
  // Counts the input let through and collects reported errors, which most tests check stay empty.
  TRecordingFrontEnd front_;
  sample::TWorld world_;
};

}  // namespace

TEST_F(RaceCache, ReadsAMeetingOnceHoweverManyRacesAreAsked) {
  WriteMeeting("20250402", {MakeRace("2025082404020801", 17, 3), MakeRace("2025082404020802", 23, 2)}, '7');
  // The year's race index: two 16-character keys back to back.
  home_.WriteFile("DATA/RA/2025.IDX", "20250824040208012025082404020802");

  const TResult& first = _CacheList->Race(Key("2025082404020801"));
  EXPECT_GE(front_.pendingCalls, 2 + 5) << "input let through after each race and runner record";
  EXPECT_EQ(first.RaceNo, 1);
  EXPECT_EQ(first.Runners().size(), 3u);
  EXPECT_EQ(_CacheList->Race(Key("2025082404020802")).Runners().size(), 2u);
  // Race 03 is not in the meeting that was read: an empty race (Year 0), and no second read.
  EXPECT_EQ(_CacheList->Race(Key("2025082404020803")).Year, 0) << "no such race in the meeting";
  // The listing path and the cache agree on the meeting's two races.
  std::vector<TRace> races = RacesOfKey(ListKeys(22, kJraRaces).at(0));
  ASSERT_EQ(races.size(), 2u);
  EXPECT_EQ(races[1].Runners().size(), 2u);
  EXPECT_EQ(_CacheList->MeetingReads(), 1);

  // Deleting the race file after the read changes nothing until the meeting is forgotten.
  std::remove((home_.path() + "DATA/RA/20250402.DAT").c_str());
  EXPECT_EQ(_CacheList->Race(Key("2025082404020801")).RaceNo, 1) << "kept in memory";
  // Forgetting drops the meeting; the next request reads again, finds no race file and gives an
  // empty race, the second read.
  _CacheList->ForgetMeeting(20250402);
  EXPECT_EQ(_CacheList->Race(Key("2025082404020801")).Year, 0);
  EXPECT_EQ(_CacheList->MeetingReads(), 2);
  EXPECT_TRUE(front_.Errors().empty());
}

// A runner file that exists but cannot be read gives races without
// runners, silently; one of a broken length is reported.
TEST_F(RaceCache, AnUnreadableRunnerFileIsSkippedSilently) {
  WriteMeeting("20250402", {MakeRace("2025082404020801", 17, 3)}, '7');
  // A directory under the runner file's name: the file exists but cannot be read as one.
  std::filesystem::remove(home_.path() + "DATA/SE/20250402.DAT");
  std::filesystem::create_directory(home_.path() + "DATA/SE/20250402.DAT");
  EXPECT_TRUE(_CacheList->Race(Key("2025082404020801")).Runners().empty());
  EXPECT_TRUE(front_.Errors().empty());

  std::filesystem::remove(home_.path() + "DATA/SE/20250402.DAT");
  // 554 bytes is a length the reader reports as broken; Clear is needed so the meeting is read
  // again with this file.
  home_.WriteFile("DATA/SE/20250402.DAT", std::string(554, ' '));
  _CacheList->Clear();
  EXPECT_TRUE(_CacheList->Race(Key("2025082404020801")).Runners().empty());
  EXPECT_EQ(front_.Errors().size(), 1u);
}

TEST_F(RaceCache, AMissingMeetingIsAnEmptyRaceAndNotSearchedAgainUntilCleared) {
  // No file for this meeting exists yet.
  TRaceID id = Key("2025031506010105");
  EXPECT_EQ(_CacheList->Race(id).Year, 0);
  WriteMeeting("20250601", {MakeRace("2025031506010105", 17, 2)}, '7');
  // The file written after the first request is not looked at: a missing meeting counts as read.
  EXPECT_EQ(_CacheList->Race(id).Year, 0) << "the empty meeting is remembered";
  EXPECT_EQ(_CacheList->MeetingReads(), 1);

  // One index row of 16 characters: the horse ID, then a six-digit count, read as (row 0, 3).
  home_.WriteFile("DATA/UM/2021.IDX", "2021100001000003");
  EXPECT_EQ(_CacheList->HorseIndex(2021100001), std::make_pair(0, 3));
  // Clear drops both the remembered empty meeting and the horse index, so both are read again
  // below.
  _CacheList->Clear();
  home_.WriteFile("DATA/UM/2021.IDX", "2021100001000009");
  EXPECT_EQ(_CacheList->HorseIndex(2021100001), std::make_pair(0, 9)) << "the index was cleared too";
  EXPECT_EQ(_CacheList->Race(id).Runners().size(), 2u);
  EXPECT_EQ(_CacheList->MeetingReads(), 2);
  EXPECT_TRUE(front_.Errors().empty()) << "a missing meeting is not reported";
}

// The day's news over a race card of each data kind: runner news (WH, AV,
// JC) for kinds 2-6 and runners of kind 2 only, race news (WE, TC, CC) for
// kind 2 only.
TEST_F(RaceCache, AppliesTheDaysNewsByDataKind) {
  struct TCase {
    char raceKind;
    bool runnerNews;
    bool raceNews;
  };
  for (const TCase& c : {TCase{'2', true, true}, TCase{'3', true, false}, TCase{'6', true, false},
                         TCase{'7', false, false}}) {
    SCOPED_TRACE(std::string("race data kind ") + c.raceKind);
    _CacheList->Clear();
    sample::TRace race = MakeRace("2025082404020801", 17, 4);
    sample::TRace other = MakeRace("2025082404020802", 17, 4);
    // Runner 4 already holds a result.
    WriteMeeting("20250402", {race, other}, c.raceKind, std::string(3, c.raceKind == '7' ? '7' : '2') + "7");

    // Two WH records of the same race: the earlier one also gives horse 4 a weight, which must not
    // reach runner 4 because it holds a result.
    race.news.bodyWeights = {{1, 470}, {4, 500}};
    std::string wh = sample::WhRecord(race, 20250824);
    race.news.bodyWeights = {{1, 480}};
    wh += sample::WhRecord(race, 20250824);  // the later record wins
    other.news.bodyWeights = {{2, 510}};
    // Horse 2 of the other race: it must land on that race's runner 2, never on runner 2 of this
    // race.
    wh += sample::WhRecord(other, 20250824);
    home_.WriteFile("DATA/WH/20250824.DAT", wh);
    // The first WE record is for racecourse 05 and must be ignored; of the two for this race, the
    // expected values take the weather, 1, from the first and the goings, 3 and 4, from the later
    // one.
    home_.WriteFile("DATA/WE/20250824.DAT",
                    sample::WeRecord("20250824050208", 8241000, 1, 5, 4, 4, 20250824) +  // another racecourse
                        sample::WeRecord(race.key, 8241000, 1, 1, 1, 2, 20250824) +
                        sample::WeRecord(race.key, 8241200, 3, 3, 3, 4, 20250824));
    // Horse 2 has two AV records, kinds '2' then '3'; the expected 22 is what the '2' record
    // gives, the later one leaving it unchanged.
    home_.WriteFile("DATA/AV/20250824.DAT",
                    sample::AvRecord(race, 1, '1', 20250824) + sample::AvRecord(race, 2, '2', 20250824) +
                        sample::AvRecord(race, 2, '3', 20250824) + sample::AvRecord(race, 4, '1', 20250824));
    // Horse 3's jockey becomes code 1234 carrying 550 with apprentice code 2; the runner is
    // expected to report the code negated, -1234.
    sample::TRaceNews::TJockeyChange change;
    change.horseNo = 3;
    change.carried = 550;
    change.jockeyCode = 1234;
    change.apprentice = 2;
    home_.WriteFile("DATA/JC/20250824.DAT", sample::JcRecord(world_, race, change, 20250824));
    // race.news is changed in place, so the CC record written below also carries this start time.
    race.news.newStartTime = 1545;
    home_.WriteFile("DATA/TC/20250824.DAT", sample::TcRecord(race, 20250824));
    race.news.newDistance = 2000;
    race.news.newTrack = 24;
    home_.WriteFile("DATA/CC/20250824.DAT", sample::CcRecord(race, 20250824));

    // A second request must give the same race, so news is not applied twice to a cached race.
    for (int request = 0; request < 2; ++request) {  // the same race at every request
      const TResult& r = _CacheList->Race(Key(race.key));
      ASSERT_EQ(r.Runners().size(), 4u);
      const std::vector<TResultInfo>& runners = r.Runners();
      EXPECT_EQ(runners[0].BodyWeight(), c.runnerNews ? 480 : 0);
      EXPECT_EQ(runners[3].BodyWeight(), 0) << "a runner with a result keeps its weight";
      EXPECT_EQ(runners[1].BodyWeight(), 0) << "another race's weight";
      EXPECT_EQ(runners[0].Abnormality(), c.runnerNews ? 23 : 0);
      EXPECT_EQ(runners[1].Abnormality(), c.runnerNews ? 22 : 0) << "kind 3 changes nothing";
      EXPECT_EQ(runners[3].Abnormality(), 0);
      EXPECT_EQ(runners[2].RawJockeyCode(), c.runnerNews ? -1234 : 101);
      if (c.runnerNews) {
        EXPECT_EQ(SjisToUtf8(runners[2].RawJockeyName()), "ミズナラ 太郎");
        EXPECT_EQ(runners[2].Carried(), 550);
        EXPECT_EQ(runners[2].Apprentice(), 2);
      }
      // With no race news the weather and goings are the race file's own, 2 from MakeRace, for
      // kind '7' and 0 for kinds '3' and '6'.
      EXPECT_EQ(r.Weather(), c.raceNews ? 1 : c.raceKind == '7' ? 2 : 0) << "change kind 3 keeps the weather";
      EXPECT_EQ(r.TurfGoing(), c.raceNews ? 3 : c.raceKind == '7' ? 2 : 0);
      EXPECT_EQ(r.DirtGoing(), c.raceNews ? 4 : c.raceKind == '7' ? 2 : 0);
      EXPECT_EQ(r.StartTime(), c.raceNews ? 1545 : 1030);
      EXPECT_EQ(r.Distance(), c.raceNews ? 2000 : 1600);
      EXPECT_EQ(r.Track(), c.raceNews ? TrackValueOfCode(24) : TrackValueOfCode(17));
    }
    // The other race, read with the same meeting, got its own WH weight.
    EXPECT_EQ(_CacheList->Race(Key(other.key)).Runners()[1].BodyWeight(), c.runnerNews ? 510 : 0);
  }
  // Each of the four cases cleared the cache and read the meeting once for both its races.
  EXPECT_EQ(_CacheList->MeetingReads(), 4);
  EXPECT_TRUE(front_.Errors().empty());
}

TEST_F(RaceCache, ANewsFileOfTheWrongLengthIsReportedAndSkipped) {
  sample::TRace race = MakeRace("2025082404020801", 17, 2);
  WriteMeeting("20250402", {race}, '2');
  // 100 bytes is not a whole WH record: that file alone is reported, once, by name.
  home_.WriteFile("DATA/WH/20250824.DAT", std::string(100, ' '));
  race.news.newStartTime = 1545;
  home_.WriteFile("DATA/TC/20250824.DAT", sample::TcRecord(race, 20250824));
  const TResult& r = _CacheList->Race(Key(race.key));
  EXPECT_EQ(r.Runners()[0].BodyWeight(), 0);
  EXPECT_EQ(r.StartTime(), 1545) << "the other files still apply";
  ASSERT_EQ(front_.Errors().size(), 1u);
  EXPECT_NE(front_.Errors()[0].find("WH"), std::string::npos);
}

TEST_F(RaceCache, RecordsAGroupCodeForEveryLoadedMeeting) {
  struct TCase {
    const char* firstKey;  // the meeting's first race, a flat one
    int secondTrack;       // track code of its second race (51-59 a jump race)
    int group;
  };
  const TCase cases[] = {
      {"2025061401010101", 17, 33}, {"2025061402010101", 23, 33}, {"2025061403010101", 17, 22},
      {"2025061404010101", 17, 22}, {"2025061407010101", 17, 12}, {"2025061410010101", 17, 12},
      {"2025061405010101", 17, 0},  {"2025061408010101", 17, 0},
      // Jump meetings: 3-6 get 20 (+1 in July or August), 7-10 get 10 (+1 in August).
      {"2025061403010101", 54, 20}, {"2025071406010101", 54, 21}, {"2025081404010101", 52, 21},
      {"2025061407010101", 54, 10}, {"2025071410010101", 54, 10}, {"2025081408010101", 54, 11},
      {"2025081401010101", 54, 0},
      // Other racecourses: 42-45 get 91, the rest of 30-61 92, others nothing.
      {"2025061442010101", 23, 91}, {"2025061445010101", 23, 91}, {"2025061430010101", 23, 92},
      {"2025061441010101", 23, 92}, {"2025061446010101", 23, 92}, {"2025061461010101", 23, 92},
      {"2025061462010101", 23, 0},  {"2025061420010101", 23, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.firstKey) + " track " + std::to_string(c.secondTrack));
    _CacheList->Clear();
    // The second race of the same meeting: the first 14 characters of the key and race number 02.
    std::string second = std::string(c.firstKey).substr(0, 14) + "02";
    TRaceID id = Key(c.firstKey);
    // Files are named by MeetingFileNumber; racecourses above 10 are written with data kind 'A',
    // the rest with '7'.
    WriteMeeting(std::to_string(MeetingFileNumber(id)), {MakeRace(c.firstKey, 17, 2), MakeRace(second, c.secondTrack, 2)},
                 id.Venue <= 10 ? '7' : 'A');
    // A group code exists only once its meeting has been read.
    EXPECT_EQ(_CacheList->GroupCode(id), 0) << "not loaded yet";
    ASSERT_EQ(_CacheList->Race(id).RaceNo, 1);
    // Looked up through the second race: the code is the meeting's, not the race's, e.g.
    // racecourse 03 in June with a jump race gives 20, in July 21.
    EXPECT_EQ(_CacheList->GroupCode(Key(second)), c.group);
  }
  // A JRA group belongs to its meeting, another racecourse's to the racecourse.
  EXPECT_EQ(_CacheList->GroupCode(Key("2025061408020101")), 0);
  // Reading a racecourse-45 meeting records 91 for racecourse 45 itself, so a key of another year
  // and meeting there reads 91 too.
  _CacheList->Race(Key("2025061445010101"));
  EXPECT_EQ(_CacheList->GroupCode(Key("2019120245090905")), 91);
  // A meeting without races records nothing.
  _CacheList->Race(Key("2025061401050101"));
  EXPECT_EQ(_CacheList->GroupCode(Key("2025061401050101")), 0);
}

// The track-condition index measures a race against level table 1, whose
// criteria read the meeting's group code: it must be known when the races
// are handed over.
TEST_F(RaceCache, RecordsTheGroupCodeBeforeFeedingTheTrackIndex) {
  struct TSpyBaba : TBabaList {
    std::vector<int> groups;
    void AddRace(const TResult& race) override { groups.push_back(_CacheList->GroupCode(race)); }
  };
  TSpyBaba spy;
  // The global track index is swapped for the spy and put back afterwards, so later tests get the
  // real one.
  TBabaList* kept = _BabaList;
  _BabaList = &spy;
  WriteMeeting("20250303", {MakeRace("2025071403030101", 17, 2), MakeRace("2025071403030102", 54, 2)}, '7');
  _CacheList->Race(Key("2025071403030101"));
  _BabaList = kept;
  // Both races, the flat one included, already read 21 (racecourse 03, July, a jump race in the
  // meeting) when handed over.
  EXPECT_EQ(spy.groups, (std::vector<int>{21, 21}));
}

// The horse index (UM) and the foal index (SK) of a birth year.
TEST_F(RaceCache, KeepsTheHorseAndFoalIndexOfABirthYear) {
  struct TIndex {
    const char* folder;
    // Member pointers let one set of steps check both HorseIndex/ForgetHorseYear and
    // FoalIndex/ForgetFoalYear.
    std::pair<int, int> (TCacheList::*lookUp)(int);
    void (TCacheList::*forget)(int);
  };
  for (const TIndex& index : {TIndex{"UM", &TCacheList::HorseIndex, &TCacheList::ForgetHorseYear},
                              TIndex{"SK", &TCacheList::FoalIndex, &TCacheList::ForgetFoalYear}}) {
    SCOPED_TRACE(index.folder);
    _CacheList->Clear();
    TCacheList& cache = *_CacheList;
    auto lookUp = [&](int horseID) { return (cache.*index.lookUp)(horseID); };
    std::string file = std::string("DATA/") + index.folder + "/2021.IDX";
    // Three rows; the first value is the row's position in the file, and the second row's count
    // field is blank.
    home_.WriteFile(file, "2021100001000000" "2021100002      " "2021100003000042");
    // The birth year is read from the ID's first four digits: 2020100001 goes to 2020.IDX.
    home_.WriteFile(std::string("DATA/") + index.folder + "/2020.IDX", "2020100001000005");
    EXPECT_EQ(lookUp(2021100003), std::make_pair(2, 42));
    EXPECT_EQ(lookUp(2021100002), std::make_pair(1, 0)) << "a blank runs row reads 0";
    EXPECT_EQ(lookUp(2020100001), std::make_pair(0, 5));

    // Rewriting the file after it was read does not change the answer.
    home_.WriteFile(file, "2021100003000007");
    EXPECT_EQ(lookUp(2021100003), std::make_pair(2, 42)) << "the year's file is read once";
    (cache.*index.forget)(2020);
    EXPECT_EQ(lookUp(2021100003), std::make_pair(2, 42)) << "another year forgotten";
    (cache.*index.forget)(2021);
    EXPECT_EQ(lookUp(2021100003), std::make_pair(0, 7));

    // An ID not in the file gives (-1, -1).
    EXPECT_EQ(lookUp(2021100009), std::make_pair(-1, -1));
    home_.WriteFile(file, "2021100003000007" "2021100009000011");
    EXPECT_EQ(lookUp(2021100009), std::make_pair(1, 11)) << "a failed lookup reads the file again";
    // A year without a file gives (-1, -1) and, as checked after the loop, no report.
    EXPECT_EQ(lookUp(2019100001), std::make_pair(-1, -1)) << "no file for the year";
  }
  EXPECT_TRUE(front_.Errors().empty());
  // 20 bytes is not a whole number of 16-character rows.
  home_.WriteFile("DATA/UM/2018.IDX", std::string(20, ' '));
  EXPECT_EQ(_CacheList->HorseIndex(2018100001), std::make_pair(-1, -1));
  EXPECT_EQ(front_.Errors().size(), 1u) << "an index of the wrong length is reported";
}

// A meeting's races are built a day at a time, each day going whole to the
// track-condition index before any race of it is handed out, and each race
// comes out as the whole meeting's reading makes it.
TEST_F(RaceCache, BuildsTheRacesOfADayWhenItIsFirstAskedFor) {
  struct TSpyBaba : TBabaList {
    std::vector<std::string> fed;
    void AddRace(const TResult& race) override { fed.push_back(race.RaceKey()); }
  };
  TSpyBaba spy;
  TBabaList* kept = _BabaList;
  _BabaList = &spy;
  // The runner file out of key order: its records still find their races.
  WriteMeeting("20250402", {MakeRace("2025083104020901", 17, 2), MakeRace("2025082404020801", 17, 3),
                            MakeRace("2025082404020802", 23, 4), MakeRace("2025083104020902", 23, 1)}, '7');

  // Asking for race 02 of 24 August feeds both races of that day in key order, and no race of 31
  // August.
  EXPECT_EQ(_CacheList->Race(Key("2025082404020802")).Runners().size(), 4u);
  EXPECT_EQ(spy.fed, (std::vector<std::string>{"2025082404020801", "2025082404020802"})) << "its day only";
  EXPECT_EQ(_CacheList->Race(Key("2025082404020801")).Runners().size(), 3u);
  EXPECT_EQ(spy.fed.size(), 2u) << "a day is fed once";
  // The second day is built only when one of its races is first asked for.
  EXPECT_EQ(_CacheList->Race(Key("2025083104020902")).Runners().size(), 1u);
  EXPECT_EQ(spy.fed, (std::vector<std::string>{"2025082404020801", "2025082404020802", "2025083104020901",
                                               "2025083104020902"}));
  _BabaList = kept;

  // The meeting read straight from the files, all days at once, as the reference each cached race
  // must match.
  std::vector<TResult> whole = LoadMeeting(Key("2025082404020801"), true);
  ASSERT_EQ(whole.size(), 4u);
  for (const TResult& expected : whole) {
    SCOPED_TRACE(expected.RaceKey());
    // Asks by a TResult rather than a TRaceID.
    const TResult got = _CacheList->Race(expected);
    EXPECT_EQ(got.Track(), expected.Track());
    EXPECT_EQ(got.Finishers(), expected.Finishers());
    ASSERT_EQ(got.RunnerCount(), expected.RunnerCount());
    for (int i = 0; i < got.RunnerCount(); ++i) {
      EXPECT_EQ(got.Runner(i).HorseID(), expected.Runner(i).HorseID());
      EXPECT_EQ(got.Runner(i).Time(), expected.Runner(i).Time());
      EXPECT_EQ(got.Runner(i).Arrival(), expected.Runner(i).Arrival());
    }
  }
  // LoadMeeting is not counted: the cache read the meeting file once for both days.
  EXPECT_EQ(_CacheList->MeetingReads(), 1);
  EXPECT_TRUE(front_.Errors().empty());
}

// A meeting keeps its runner file open: one renamed over it is not seen
// until the meeting is forgotten, and one cut short in place gives races
// without the runners it lost, never a crash.
TEST_F(RaceCache, ReadsTheRunnerFileItOpenedUntilForgotten) {
  WriteMeeting("20250402", {MakeRace("2025082404020801", 17, 3), MakeRace("2025083104020901", 17, 2)}, '7');
  EXPECT_EQ(_CacheList->Race(Key("2025082404020801")).Runners().size(), 3u);
  const std::string se = home_.path() + "DATA/SE/20250402.DAT";
  // Renamed over the open file: the empty file is not seen, and the 31 August race still gets its
  // two runners.
  ASSERT_TRUE(WriteFileAtomically(se, ""));
  EXPECT_EQ(_CacheList->Race(Key("2025083104020901")).Runners().size(), 2u) << "the file as it was opened";

  _CacheList->ForgetMeeting(20250402);
  WriteMeeting("20250402", {MakeRace("2025082404020801", 17, 3), MakeRace("2025083104020901", 17, 2)}, '7');
  EXPECT_EQ(_CacheList->Race(Key("2025082404020801")).Runners().size(), 3u);
  // Cuts the last two runner records in place; those are the 31 August race's two runners, written
  // after the first race's three.
  std::filesystem::resize_file(se, std::filesystem::file_size(se) - 2 * jv::se::kLength);
  EXPECT_EQ(_CacheList->Race(Key("2025083104020901")).Runners().size(), 0u);
  EXPECT_TRUE(front_.Errors().empty());
}

// The race index of a year, the runs-by-horse index and the horse and foal
// master files of a birth year are read once and kept until forgotten,
// each by its own forget operation or by Clear; a file that cannot be used
// is reported and read again at the next request.
TEST_F(RaceCache, KeepsTheIndexesAndMasterFilesUntilForgotten) {
  struct TKept {
    const char* file;
    std::string first, second;  // contents before and after the file is renamed over
    std::function<std::string(TCacheList&)> read;
    std::function<void(TCacheList&)> forget;
    std::function<void(TCacheList&)> forgetOther;
    // 1 for the race index, whose absence is reported; the other three files are expected to be
    // missing silently.
    int missingReported;  // the race index is expected to be there
  };
  auto raceIndex = [](TCacheList& c) {
    const std::vector<TRaceID>* index = c.RaceIndex(2025);
    return index == nullptr ? std::string("none") : std::to_string(index->size());
  };
  auto runsIndex = [](TCacheList& c) {
    const std::string* index = c.RunsIndex(2021);
    return index == nullptr ? std::string("none") : *index;
  };
  // Builds a reader that reads record 1 of the year's master handle into a buffer of one record's
  // length and returns its first three characters, or "short" when the read fails.
  auto master = [](const TRecordFileHandle* (TCacheList::*file)(int), std::size_t length) {
    return [file, length](TCacheList& c) {
      const TRecordFileHandle* f = (c.*file)(2021);
      if (f == nullptr) return std::string("none");
      std::string record(length, ' ');
      return f->Read(1, record.data()) ? record.substr(0, 3) : std::string("short");
    };
  };
  // Two whole records per file, 'a' before and 'b' after the rename, so the first three characters
  // tell the two files apart.
  const std::string um(jv::um::kLength, 'a'), um2(jv::um::kLength, 'b');
  const std::string sk(jv::sk::kLength, 'c'), sk2(jv::sk::kLength, 'd');
  const TKept cases[] = {
      {"DATA/RA/2025.IDX", "2025082404020801", "20250824040208012025082404020802", raceIndex,
       [](TCacheList& c) { c.ForgetRaceIndex(2025); }, [](TCacheList& c) { c.ForgetRaceIndex(2024); }, 1},
      {"DATA/SE/2021.IDX", "20211000012025082404020801", "20211000022025082404020801", runsIndex,
       [](TCacheList& c) { c.ForgetRunsIndex(2021); }, [](TCacheList& c) { c.ForgetMeeting(20250402); }, 0},
      {"DATA/UM/2021.DAT", um + um, um2 + um2, master(&TCacheList::HorseMaster, jv::um::kLength),
       [](TCacheList& c) { c.ForgetHorseYear(2021); }, [](TCacheList& c) { c.ForgetFoalYear(2021); }, 0},
      {"DATA/SK/2021.DAT", sk + sk, sk2 + sk2, master(&TCacheList::FoalMaster, jv::sk::kLength),
       [](TCacheList& c) { c.ForgetFoalYear(2021); }, [](TCacheList& c) { c.ForgetHorseYear(2021); }, 0},
  };
  for (const TKept& kept : cases) {
    SCOPED_TRACE(kept.file);
    TCacheList& cache = *_CacheList;
    const std::string path = home_.path() + kept.file;
    const std::size_t before = front_.Errors().size();
    EXPECT_EQ(kept.read(cache), "none") << "no file";
    const std::size_t errors = front_.Errors().size();
    EXPECT_EQ(errors - before, static_cast<std::size_t>(kept.missingReported));
    // One byte beyond whole records: a broken length, reported once and giving no index or file.
    home_.WriteFile(kept.file, kept.first + "x");
    EXPECT_EQ(kept.read(cache), "none");
    EXPECT_EQ(front_.Errors().size(), errors + 1) << "a broken length is reported";
    // After the broken file, a good one is read at once: a failed read is not remembered.
    ASSERT_TRUE(WriteFileAtomically(path, kept.first));
    const std::string first = kept.read(cache);
    EXPECT_NE(first, "none") << "a failed read is not remembered";
    ASSERT_TRUE(WriteFileAtomically(path, kept.second));
    EXPECT_EQ(kept.read(cache), first) << "kept";
    // Forgetting another year or another kind of file must leave this one cached.
    kept.forgetOther(cache);
    EXPECT_EQ(kept.read(cache), first) << "kept when something else is forgotten";
    kept.forget(cache);
    const std::string second = kept.read(cache);
    EXPECT_NE(second, first) << "read again once forgotten";
    // The first contents are put back so Clear can be seen to read the file again.
    ASSERT_TRUE(WriteFileAtomically(path, kept.first));
    cache.Clear();
    EXPECT_EQ(kept.read(cache), first) << "Clear forgets it too";
    // Over the whole sequence only the broken length was reported.
    EXPECT_EQ(front_.Errors().size(), errors + 1);
  }
}
