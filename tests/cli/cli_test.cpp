// The command line, run as a user runs it, on a temporary program folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/sjis.h"
#include "cli_run.h"
#include "database/jv_records.h"
#include "database/record_generations.h"
#include "sample/sample_race_records.h"
#include "sample/sample_record.h"
#include "support/sample_race_of_key.h"
#include "support/temp_home.h"

// The exact output: one line with its newline and nothing else, stderr included, since RunCli
// joins both streams.
TEST(Cli, VersionPrintsTheTitleAndVersion) {
  TTempHome home;
  TRun run = RunCli("version");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "ミズナラ for JRA-VAN Data Lab. Version 1.3.2\n");
}

// Help requests end with status 0 and usage mistakes with 2; each output must contain the given
// text. The sample cases cover a missing --out, a year before 1990, a range ending before it
// starts, scale 0, and a generation other than 2023 or 2008.
TEST(Cli, HelpAndUsageErrors) {
  TTempHome home;
  struct {
    const char* args;
    int status;
    const char* contains;
  } cases[] = {
      {"--help", 0, "commands:"},       {"", 2, "usage:"},
      {"version --help", 0, "usage:"}, {"settings --help", 0, "SECTION KEY VALUE"},
      {"nonsense", 2, "unknown command"}, {"--bogus version", 2, "unknown option"},
      {"version extra", 2, "no arguments"}, {"settings a b c d", 2, "at most"},
      {"settings Window Top abc", 2, "integer"}, {"settings 'A]' k", 2, "section"},
      {"settings A 'k=v'", 2, "key"},
      {"sample --help", 0, "--scale"}, {"sample --from 2024 --to 2024", 2, "--out"},
      {"sample --out x --from 1980 --to 2024", 2, "1990"}, {"sample --out x --from 2024 --to 2023", 2, "after"},
      {"sample --out x --from 2024 --to 2024 --scale 0", 2, "--scale"},
      {"sample --out x --from 2024 --to 2024 --generation 2019", 2, "2023 or 2008"},
  };
  for (const auto& c : cases) {
    TRun run = RunCli(c.args);
    EXPECT_EQ(run.status, c.status) << c.args;
    EXPECT_NE(run.out.find(c.contains), std::string::npos) << c.args << "\n" << run.out;
  }
}

// The command line converts a database of the older generation before any
// command reads it.
TEST(Cli, ADatabaseOfTheOlderGenerationIsConvertedAtStart) {
  TTempHome home;
  // A breeder record is built in the current layout and stored converted to the older one; running
  // even the version command must rewrite the file to the current bytes and leave a JVDATA.VER.
  sample::TRecordWriter br("BR", jv::br::kLength, '1', 20230101);
  br.Number(jv::br::kCode, 100042);
  br.Text(jv::br::kName2, Utf8ToSjis("ミズナラ牧場"), true);
  home.WriteFile("DATA/BR.DAT", ToOlderGeneration(br.bytes()));
  EXPECT_EQ(RunCli("version").status, 0);
  EXPECT_EQ(home.ReadFile("DATA/BR.DAT"), br.bytes());
  EXPECT_FALSE(home.ReadFile("DATA/JVDATA.VER").empty());
}

// Written values go to Umayado.ini in Shift-JIS with CRLF line ends and read back as UTF-8.
// Section and key match without regard to case on reading, so "output yoso_path" finds the value
// written under OutPut.
TEST(Cli, SettingsWritesShiftJisAndReadsBackUtf8) {
  TTempHome home;
  TRun write = RunCli("settings OutPut YOSO_PATH '/予想/'");
  EXPECT_EQ(write.status, 0) << write.out;
  EXPECT_NE(write.out.find("changed"), std::string::npos);
  EXPECT_EQ(home.ReadFile("Umayado.ini"), "[OutPut]\r\nYOSO_PATH=" + Utf8ToSjis("/予想/") + "\r\n");

  TRun read = RunCli("settings output yoso_path");
  EXPECT_EQ(read.status, 0);
  EXPECT_EQ(LastLine(read.out), "/予想/");
  // Known keys read with their defaults; unknown keys as empty text.
  EXPECT_EQ(LastLine(RunCli("settings DEBUG COUNT").out), "6");
  EXPECT_EQ(LastLine(RunCli("settings JVLINK FirstFileTimeStamp").out), "00000000000000");
  // An unknown key prints an empty line, so the whole output is just "\n".
  EXPECT_EQ(RunCli("settings Nowhere nokey").out, "\n");

  EXPECT_NE(RunCli("settings").out.find("YOSO_PATH=/予想/"), std::string::npos);
  // A section present in the file lists with status 0; one that is absent ends with status 1.
  EXPECT_EQ(RunCli("settings OutPut").status, 0);
  EXPECT_EQ(RunCli("settings Missing").status, 1);
  EXPECT_NE(RunCli("settings --keys").out.find("TF_EXT_TYPE"), std::string::npos);
}

TEST(Cli, SettingsSaysWhenTheFileCannotBeWritten) {
  TTempHome home;
  // setenv changes this process's environment, which the shell started by popen inherits, so the
  // command line looks for its files in a folder that does not exist.
  setenv("MIZUNARA_HOME", (home.path() + "no/such/folder").c_str(), 1);
  TRun run = RunCli("settings Window Top 5");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("cannot write"), std::string::npos) << run.out;
}

TEST(Cli, RacesAndRaceShowTheDatabaseInJapanese) {
  TTempHome home;
  // One race at Tokyo with two runners, written as the database stores it.
  sample::TWorld world;
  for (const char* name : {"サクラミズナラ", "アオバスター"}) {
    sample::THorse h;
    // Horse ids count up from 2021100001 by the size of the horse list, so the two horses get
    // ...001 and ...002.
    h.id = 2021100001 + static_cast<int>(world.horses.size());
    h.name = Utf8ToSjis(name);
    world.horses.push_back(h);
  }
  sample::TRace race;
  race.date = 20251221;
  race.venue = 5;
  race.venueCode = "05";
  race.meeting = 5;
  race.meetingDay = 8;
  race.raceNo = 11;
  race.key = "2025122105050811";
  race.mainTitle = Utf8ToSjis("ミズナラ記念");
  race.shortName10 = race.mainTitle;
  race.grade = 'A';
  race.weekday = 2;
  race.distance = 2400;
  race.track = 11;
  race.ageCode = 13;
  race.conditions = {0, 999, 999, 999, 999};
  race.registered = 2;
  for (int i = 0; i < 2; ++i) {
    sample::TRunner r;
    r.horse = i;
    r.horseNo = r.frame = i + 1;
    r.position = r.arrival = i + 1;
    r.time = 1445 + i;
    race.runners.push_back(r);
  }
  std::string se;
  for (const sample::TRunner& r : race.runners) se += sample::SeRecord(world, race, r, '7', 20251222);
  // The meeting files here are named by the key's year, venue and meeting (2025, 05, 05); the
  // year's IDX holds the 16-character race keys.
  home.WriteFile("DATA/RA/20250505.DAT", sample::RaRecord(race, '7', 20251222));
  home.WriteFile("DATA/SE/20250505.DAT", se);
  home.WriteFile("DATA/RA/2025.IDX", race.key);

  // races --kind 23 lists meetings and --key 1 opens the first one's races: grade 'A' shows as
  // （G1）, and track 11 with 2400 m shows as 芝2400.
  TRun keys = RunCli("races --kind 23");
  EXPECT_EQ(keys.status, 0);
  EXPECT_NE(keys.out.find("2025年東京５回"), std::string::npos) << keys.out;
  TRun list = RunCli("races --kind 23 --key 1");
  EXPECT_NE(list.out.find("ミズナラ記念（G1）"), std::string::npos) << list.out;
  EXPECT_NE(list.out.find("芝2400"), std::string::npos) << list.out;
  TRun one = RunCli("race 2025122105050811");
  EXPECT_EQ(one.status, 0);
  EXPECT_NE(one.out.find("ミズナラ記念"), std::string::npos) << one.out;
  EXPECT_NE(one.out.find("サクラミズナラ"), std::string::npos) << one.out;
  // A well-formed key of no stored race ends with 1, a malformed key with 2, and --key without
  // --kind with 2.
  EXPECT_EQ(RunCli("race 2025122105050812").status, 1);
  EXPECT_EQ(RunCli("race 123").status, 2);
  EXPECT_EQ(RunCli("races --key 1").status, 2);
}

// Two races of one day at Tokyo as the database stores them: a graded
// race and one whose stored name carries a tab.
void WriteRaceDay(const TTempHome& home) {
  // Each pass writes one RA record; the start time follows the last digit of the key, race 10 at
  // 15:25 and race 11 at 16:10, which the aligned check looks for again.
  std::string records;
  for (const auto& [key, name, grade] : {std::tuple{"2004122605050810", "有馬記念", "A"},
                                         std::tuple{"2004122605050811", "新\t馬", " "}}) {
    sample::TRecordWriter w("RA", jv::ra::kLength, '7', 20041226);
    w.RaceKey(key);
    w.Text(jv::ra::kShortName10, Utf8ToSjis(name));
    w.Raw(jv::ra::kGrade, grade);
    w.Raw(jv::ra::kAgeClass, "13");
    w.Raw(jv::ra::kTrack, "17");
    w.Number(jv::ra::kDistance, 2500);
    w.Raw(jv::ra::kStartTime, key[15] == '0' ? "1525" : "1610");
    records += w.bytes();
  }
  home.WriteFile("DATA/RA/20040505.DAT", records);
  // The index is the two 16-character keys back to back, with no separator.
  home.WriteFile("DATA/RA/2004.IDX", "20041226050508102004122605050811");
}

TEST(Cli, RacesPrintsTheWindowsRowsAlignedOrTabSeparated) {
  TTempHome home;
  WriteRaceDay(home);
  // The same row in both forms: tsv separates the key number with a tab, while the terminal form
  // right-aligns it in four columns.
  EXPECT_EQ(RunCli("races --kind 22 --tsv").out, "1\t2004年東京５回８日\n");
  EXPECT_EQ(RunCli("races --kind 22").out, "   1  2004年東京５回８日\n");

  // The stored order of the race list: identifier descending.
  EXPECT_EQ(RunCli("settings RaceList Sort -1").status, 0);
  TRun tsv = RunCli("races --kind 22 --key 1 --tsv");
  EXPECT_EQ(tsv.status, 0);
  // With Sort -1 race 11 comes before race 10. The tab stored in the name prints as a space, "新
  // 馬", so it cannot split a tsv column; empty fields stay empty between their tabs.
  EXPECT_EQ(tsv.out,
            "年月日\t開催\tＲ\t競走名\t種別\t条件\t重量\tコース\t状\t頭数\t発走\t天候\n"
            "041226\t5東京8\t11\t新 馬\t３歳以上\t\t\t芝2500\t\t\t16:10\t\n"
            "041226\t5東京8\t10\t有馬記念（G1）\t３歳以上\t\t\t芝2500\t\t\t15:25\t\n");

  // On the terminal every column starts at the same display column: one
  // per Shift-JIS byte, two for a full-width character.
  TRun aligned = RunCli("races --kind 22 --key 1");
  EXPECT_EQ(aligned.status, 0);
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t nl; (nl = aligned.out.find('\n', from)) != std::string::npos; from = nl + 1) {
    // Each line is turned back into Shift-JIS, where a byte offset equals the display column, so
    // comparing find offsets compares columns across lines.
    lines.push_back(Utf8ToSjis(aligned.out.substr(from, nl - from)));
  }
  // The meeting title, the header and one line per race.
  ASSERT_EQ(lines.size(), 4u) << aligned.out;
  EXPECT_EQ(lines[0], SJ("2004年東京５回８日"));
  const std::size_t kindColumn = lines[1].find(SJ("種別"));
  ASSERT_NE(kindColumn, std::string::npos);
  EXPECT_EQ(lines[2].find(SJ("３歳以上")), kindColumn) << aligned.out;
  EXPECT_EQ(lines[3].find(SJ("３歳以上")), kindColumn) << aligned.out;
  EXPECT_EQ(lines[3].find("15:25"), lines[1].find(SJ("発走"))) << aligned.out;

  // The listing has a single meeting, so key 2 ends with 1; region 3 is refused as a usage error
  // with 2.
  EXPECT_EQ(RunCli("races --kind 22 --key 2").status, 1);
  EXPECT_EQ(RunCli("races --kind 22 --region 3").status, 2);
}

TEST(Cli, JVLinkSettingsShownAndSet) {
  TTempHome home;
  // Without settings the feed folder defaults to JVFEED/ in the program folder and the key shows
  // as none.
  TRun shown = RunCli("jvlink");
  EXPECT_EQ(shown.status, 0);
  EXPECT_NE(shown.out.find(home.path() + "JVFEED/"), std::string::npos) << shown.out;
  EXPECT_NE(shown.out.find("(none"), std::string::npos);
  home.WriteFile("srv/feed/RACE/20250101000000.jvd", "");
  // The feed folder holds a RACE file; the path is shown with a trailing slash, and the key is
  // stored as ServiceKey in jvlink.ini.
  TRun set = RunCli("jvlink --feed " + home.path() + "srv/feed --key ABCD1234");
  EXPECT_EQ(set.status, 0);
  EXPECT_NE(set.out.find(home.path() + "srv/feed/"), std::string::npos) << set.out;
  EXPECT_NE(set.out.find("ABCD1234"), std::string::npos);
  EXPECT_NE(home.ReadFile("jvlink.ini").find("ServiceKey=ABCD1234\r\n"), std::string::npos);
  EXPECT_EQ(RunCli("jvlink --bogus x").status, 2);
}

// A batch of chosen races predicts JRA race cards and results only; the
// others are named on stderr and left out. The TARGET CSV needs its folder
// and file name.
TEST(Cli, BatchOfChosenRacesLeavesOutWhatCannotBePredicted) {
  TTempHome home;
  sample::TWorld world;
  for (int i = 0; i < 3; ++i) {
    sample::THorse h;
    h.id = 2021100001 + i;
    h.name = Utf8ToSjis("ミズナラ");
    world.horses.push_back(h);
  }
  // Builds a race of three runners for a key and returns its RA record and its SE records, both
  // with the given data kind: '2' a race card, '9' cancelled, 'A' for the key of venue 45.
  auto race = [&](const std::string& key, char kind) {
    sample::TRace r = SampleRaceOfKey(key);
    r.weekday = 2;
    r.distance = 1600;
    r.track = 11;
    r.ageCode = 13;
    r.conditions = {0, 999, 999, 999, 999};
    r.registered = 3;
    for (int i = 0; i < 3; ++i) {
      sample::TRunner runner;
      runner.horse = i;
      runner.horseNo = runner.frame = i + 1;
      r.runners.push_back(runner);
    }
    std::string se;
    for (const sample::TRunner& runner : r.runners) se += sample::SeRecord(world, r, runner, kind, 20251220);
    return std::pair{sample::RaRecord(r, kind, 20251220), se};
  };
  const auto card = race("2025122105050811", '2');
  const auto cancelled = race("2025122105050812", '9');
  const auto local = race("2025122145050801", 'A');
  // The two races of venue 05 share that meeting's files; the venue 45 race has files of its own.
  home.WriteFile("DATA/RA/20250505.DAT", card.first + cancelled.first);
  home.WriteFile("DATA/SE/20250505.DAT", card.second + cancelled.second);
  home.WriteFile("DATA/RA/202545.DAT", local.first);
  home.WriteFile("DATA/SE/202545.DAT", local.second);
  home.WriteFile("DATA/RA/2025.IDX", "2025122105050811" "2025122105050812" "2025122145050801");

  // Of the three races only the card is predicted, so the summary says 1 races and the run still
  // succeeds.
  TRun run = RunCli("batch --races 2025122105050811 2025122105050812 2025122145050801 -D");
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("2025122105050812 left out (cancelled)"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("2025122145050801 left out (not a JRA race)"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("1 races"), std::string::npos) << run.out;

  // A batch with no race left ends with status 1.
  TRun none = RunCli("batch --races 2025122105050812 -D");
  EXPECT_EQ(none.status, 1) << none.out;
  EXPECT_NE(none.out.find("none of the races"), std::string::npos) << none.out;

  // --tc with no TF_CSV_PATH set fails with status 1 and names that key.
  TRun csv = RunCli("batch --races 2025122105050811 --tc");
  EXPECT_EQ(csv.status, 1) << csv.out;
  EXPECT_NE(csv.out.find("TF_CSV_PATH"), std::string::npos) << csv.out;
}

// card --tsv prints a grid of the race card window with its texts.
TEST(Cli, CardPrintsAGridOfTheRaceCardWindow) {
  TTempHome home;
  sample::TWorld world;
  sample::TRace r;
  r.key = "2025122106050811";
  r.date = 20251221;
  r.venueCode = "06";
  r.venue = 6;
  r.meeting = 5;
  r.meetingDay = 8;
  r.raceNo = 11;
  r.weekday = 2;
  r.distance = 1600;
  r.track = 11;
  r.ageCode = 13;
  r.conditions = {0, 999, 999, 999, 999};
  r.registered = 3;
  std::string se;
  for (int i = 0; i < 3; ++i) {
    sample::THorse h;
    h.id = 2021100001 + i;
    h.name = Utf8ToSjis("ミズナラ");
    world.horses.push_back(h);
    sample::TRunner runner;
    runner.horse = i;
    runner.horseNo = runner.frame = i + 1;
    r.runners.push_back(runner);
  }
  for (const sample::TRunner& runner : r.runners) se += sample::SeRecord(world, r, runner, '2', 20251220);
  home.WriteFile("DATA/RA/20250605.DAT", sample::RaRecord(r, '2', 20251220));
  home.WriteFile("DATA/SE/20250605.DAT", se);
  home.WriteFile("DATA/RA/2025.IDX", r.key);

  // Splits on '\n'; any text after the last newline is dropped.
  auto lines = [](const std::string& out) {
    std::vector<std::string> result;
    std::size_t from = 0;
    for (std::size_t nl; (nl = out.find('\n', from)) != std::string::npos; from = nl + 1) {
      result.push_back(out.substr(from, nl - from));
    }
    return result;
  };
  TRun card = RunCli("card 2025122106050811 --tsv");
  ASSERT_EQ(card.status, 0) << card.out;
  std::vector<std::string> rows = lines(card.out);
  // A header row and one row per horse.
  ASSERT_EQ(rows.size(), 4u) << card.out;
  EXPECT_EQ(rows[0], "馬\t印\t馬名\t性齢\t斤量\t騎手\t調教師\t馬体重\tオッズ\t単勝率\tＳＰ\t間隔\t脚質");
  // The horse number comes out in full-width digits.
  EXPECT_EQ(rows[1].substr(0, rows[1].find('\t')), "１");
  EXPECT_NE(rows[3].find("\t ミズナラ\t"), std::string::npos) << rows[3];  // no blinkers

  TRun win = RunCli("card 2025122106050811 --tsv 単勝");
  ASSERT_EQ(win.status, 0) << win.out;
  rows = lines(win.out);
  ASSERT_EQ(rows.size(), 4u) << win.out;
  EXPECT_EQ(rows[0], "順位\t馬番\t枠番\t馬名\t単勝率\tオッズ\t期待値");
  // The win table right-aligns its rank in four columns before the first tab.
  EXPECT_EQ(rows[1].substr(0, 5), "   1\t");
  // The results table has only its header before any result; 馬単 of three horses has 3 × 2 = 6
  // ordered pairs, and with the header that makes 7 lines.
  EXPECT_EQ(lines(RunCli("card 2025122106050811 --tsv 成績表").out).size(), 1u) << "no results yet";
  EXPECT_EQ(lines(RunCli("card 2025122106050811 --tsv 馬単").out).size(), 7u);

  // A table name outside the set, an extra argument and an unknown option are usage errors with
  // status 2; without --tsv the card still prints, showing the race key.
  EXPECT_EQ(RunCli("card 2025122106050811 --tsv 3連単").status, 2);
  EXPECT_EQ(RunCli("card 2025122106050811 --tsv 単勝 x").status, 2);
  EXPECT_EQ(RunCli("card 2025122106050811 --pretty").status, 2);
  TRun terminal = RunCli("card 2025122106050811");
  EXPECT_EQ(terminal.status, 0) << terminal.out;
  EXPECT_NE(terminal.out.find("2025122106050811"), std::string::npos) << terminal.out;
}
