// The KOL predicted-odds import in a program folder named in Japanese:
// archives merged into the KOL files of the database, moved into DONE, and
// every way an archive can fail to import.
#include "import/kol_import.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "analysis/odds_list.h"
#include "analysis/process_objects.h"
#include "app/file_problem.h"
#include "app/settings.h"
#include "app/settings_keys.h"
#include "app/sjis.h"
#include "kol_fixture.h"
#include "support/recording_front_end.h"
#include "support/temp_home.h"

namespace fs = std::filesystem;

namespace {

// Runs TKolImport over LZH archives placed in down/ of a temporary home whose folder name is
// Japanese, and checks the KOL files under DATA/KOL, the DONE folder, the returned outcomes and
// the recorded messages. Stored writes an -lh0- archive and returns its path; Import turns UTF-8
// paths into Shift_JIS and runs one import over view_; Markers reads back the marker of each
// stored record in file order. The tests share the DATA/KOL and down/ folders, so the looping
// tests remove both before each case.
class KolImport : public ::testing::Test {
 protected:
  void SetUp() override { CreateProcessObjects(); }
  void TearDown() override { DestroyProcessObjects(); }

  std::string Down() const { return home_.path() + "down/"; }
  std::string Kol(int date) const { return home_.ReadFile("DATA/KOL/" + std::to_string(date) + ".DAT"); }
  bool Exists(const std::string& relative) const { return fs::exists(home_.path() + relative); }

  std::string Stored(const std::string& name, const TMembers& members) {
    MakeStoredArchive(Down() + name, members);
    return Down() + name;
  }

  // The archives named by their (UTF-8) file system paths.
  std::vector<TKolArchiveOutcome> Import(const std::vector<std::string>& archives) {
    std::vector<std::string> paths;
    // TKolImport is given Shift_JIS paths, so the Japanese home folder name must be converted.
    for (const std::string& archive : archives) paths.push_back(Utf8ToSjis(archive));
    TKolImport run(view_);
    return run.Run(paths);
  }

  // The markers of a KOL file's records, in file order.
  std::vector<int> Markers(int date) const {
    std::vector<int> markers;
    for (const std::string& record : KolRecords(Kol(date))) markers.push_back(KolMarker(record));
    return markers;
  }

  // A Japanese folder name puts non-ASCII bytes into every path the import handles.
  TTempHome home_{"ミズナラ"};
  TRecordingFrontEnd front_;
  TRecordingRunView view_;
};

TEST_F(KolImport, MergesEachDateInRaceOrderThenDeletesTheExtractsAndMovesTheArchive) {
  // Three dates, out of order, in an -lh5- archive made by jlha; the marker
  // is date % 100 × 100 + race.
  const std::string kd2 = KolTestRecord(20251228, 2, 20251225, 2802) + KolTestRecord(20251227, 11, 20251225, 2711) +
                          KolTestRecord(20251229, 1, 20251225, 2901) + KolTestRecord(20251227, 3, 20251225, 2703) +
                          KolTestRecord(20251228, 1, 20251225, 2801);
  const std::string archive = Down() + "KOL20251225.lzh";
  // kol_info.kd2 and readme.txt come along to show which extracted members are kept.
  MakeJlhaArchive(archive, {{"kol_ods.kd2", kd2}, {"kol_info.kd2", "info"}, {"readme.txt", "read me"}});
  // A kd2 already lying in down/ before the run.
  home_.WriteFile("down/KOL_OLD.KD2", "left by an earlier run");
  const std::string archiveBytes = home_.ReadFile("down/KOL20251225.lzh");

  const auto outcomes = Import({archive});

  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].result, TKolArchiveResult::kImported);
  EXPECT_EQ(outcomes[0].records, 5);
  EXPECT_EQ(outcomes[0].merged, 5);
  // Dates come out sorted although the records arrive as the 28th, 27th, 29th.
  EXPECT_EQ(outcomes[0].dates, (std::vector<int>{20251227, 20251228, 20251229}));
  EXPECT_TRUE(front_.messages.empty());
  EXPECT_EQ(view_.statusHistory, std::vector<std::string>{SJ("KOL20251225.lzh の処理中")});
  // Within a date, records go by race number: races 3 and 11 of the 27th give 2703 then 2711,
  // whatever the archive order.
  EXPECT_EQ(Markers(20251227), (std::vector<int>{2703, 2711}));
  EXPECT_EQ(Markers(20251228), (std::vector<int>{2801, 2802}));
  EXPECT_EQ(Markers(20251229), (std::vector<int>{2901}));
  EXPECT_EQ(FolderNames(home_.path() + "DATA/KOL"),
            (std::vector<std::string>{"20251227.DAT", "20251228.DAT", "20251229.DAT"}));
  // Every extracted or leftover kd2, KOL_OLD.KD2 among them, is deleted; readme.txt stays, and the
  // archive moves into DONE unchanged.
  EXPECT_EQ(FolderNames(Down()), (std::vector<std::string>{"DONE", "readme.txt"}));
  EXPECT_EQ(home_.ReadFile("down/DONE/KOL20251225.lzh"), archiveBytes);
}

TEST_F(KolImport, OfTwoRecordsOfARaceTheLaterDateWinsAndAnEqualDateKeepsTheStoredOne) {
  struct TCase {
    int firstDate, secondDate;
    int expected;  // marker of the record kept: 1 the first, 2 the second
  };
  // Each case gives the two record dates and the marker that survives: 20251220 then 20251221
  // keeps marker 2, the reverse keeps 1, and a tie keeps 1.
  for (const TCase& c : {TCase{20251220, 20251221, 2}, TCase{20251221, 20251220, 1}, TCase{20251220, 20251220, 1}}) {
    SCOPED_TRACE(std::to_string(c.firstDate) + " then " + std::to_string(c.secondDate));
    // Each case starts with no KOL files and no archives.
    fs::remove_all(home_.path() + "DATA/KOL");
    fs::remove_all(Down());
    // In two archives imported one after the other ...
    const std::string first = Stored("KOL1.lzh", {{"kol_ods.kd2", KolTestRecord(20251227, 5, c.firstDate, 1)}});
    const std::string second = Stored("KOL2.lzh", {{"kol_ods.kd2", KolTestRecord(20251227, 5, c.secondDate, 2)}});
    const auto outcomes = Import({first, second});
    EXPECT_TRUE(KolImportSucceeded(outcomes));
    EXPECT_EQ(Markers(20251227), std::vector<int>{c.expected});
    // Both archives end up in DONE, including the one whose record lost.
    EXPECT_EQ(FolderNames(Down() + "DONE"), (std::vector<std::string>{"KOL1.lzh", "KOL2.lzh"}));
    // ... and within one kol_ods.kd2.
    fs::remove_all(home_.path() + "DATA/KOL");
    // The same two records inside one kd2 must pick the same winner as two archives do.
    const std::string both = Stored("KOL3.lzh", {{"kol_ods.kd2", KolTestRecord(20251227, 5, c.firstDate, 1) +
                                                                      KolTestRecord(20251227, 5, c.secondDate, 2)}});
    EXPECT_TRUE(KolImportSucceeded(Import({both})));
    EXPECT_EQ(Markers(20251227), std::vector<int>{c.expected});
  }
  EXPECT_TRUE(front_.messages.empty());
}

TEST_F(KolImport, AnArchiveAlreadyInDoneIsReplaced) {
  // A file of the same name already in DONE.
  home_.WriteFile("down/DONE/KOL.lzh", "the archive of an earlier import");
  const std::string archive = Stored("KOL.lzh", {{"kol_ods.kd2", KolTestRecord(20251227, 1, 20251220, 7)}});
  const std::string bytes = home_.ReadFile("down/KOL.lzh");
  EXPECT_TRUE(KolImportSucceeded(Import({archive})));
  // The new archive overwrites that file and leaves down/.
  EXPECT_EQ(home_.ReadFile("down/DONE/KOL.lzh"), bytes);
  EXPECT_FALSE(Exists("down/KOL.lzh"));
}

TEST_F(KolImport, OnlyAnArchiveWithKolOdsKd2IsImported) {
  struct TCase {
    const char* member;
    TKolArchiveResult result;
  };
  // The member name is matched without regard to case; any other name gives kNoKolFile and the
  // archive stays in down/.
  for (const TCase& c : {TCase{"kol_ods.kd2", TKolArchiveResult::kImported},
                         TCase{"KOL_ODS.KD2", TKolArchiveResult::kImported},
                         TCase{"kol_odds.kd2", TKolArchiveResult::kNoKolFile},
                         TCase{"readme.txt", TKolArchiveResult::kNoKolFile}}) {
    SCOPED_TRACE(c.member);
    fs::remove_all(home_.path() + "DATA/KOL");
    fs::remove_all(Down());
    const std::string archive = Stored("KOL.lzh", {{c.member, KolTestRecord(20251227, 1, 20251220, 7)}});
    const auto outcomes = Import({archive});
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].result, c.result);
    const bool imported = c.result == TKolArchiveResult::kImported;
    EXPECT_EQ(Exists("DATA/KOL/20251227.DAT"), imported);
    EXPECT_EQ(Exists("down/DONE/KOL.lzh"), imported);
    EXPECT_EQ(Exists("down/KOL.lzh"), !imported);
  }
  // No outcomes at all count as success.
  EXPECT_TRUE(KolImportSucceeded({}));
  EXPECT_TRUE(front_.messages.empty());
}

TEST_F(KolImport, AKd2OfAWrongLengthIsReportedAndNothingIsMergedDeletedOrMoved) {
  const std::string archive =
      Stored("KOL.lzh", {{"kol_ods.kd2", KolTestRecord(20251227, 1, 20251220, 7) + "\r\n"}});
  const auto outcomes = Import({archive});
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].result, TKolArchiveResult::kFailed);
  EXPECT_FALSE(KolImportSucceeded(outcomes));
  // The report names the extracted kd2, which stays in down/ beside the archive.
  EXPECT_EQ(front_.Errors(), std::vector<std::string>{FileProblemText(Utf8ToSjis(Down() + "kol_ods.kd2"), 1506)});
  EXPECT_FALSE(Exists("DATA/KOL"));
  EXPECT_EQ(FolderNames(Down()), (std::vector<std::string>{"KOL.lzh", "kol_ods.kd2"}));
}

TEST_F(KolImport, AStoredKolFileThatCannotBeReadKeepsTheWholeArchiveOutUntilItIsMended) {
  // 100 bytes, not a whole record, make a stored file that cannot be read; FileProblemText below
  // is given that size.
  home_.WriteFile("DATA/KOL/20251228.DAT", std::string(100, 'x'));
  const std::string kd2 = KolTestRecord(20251227, 1, 20251220, 2701) + KolTestRecord(20251228, 1, 20251220, 2801) +
                          KolTestRecord(20251229, 1, 20251220, 2901);
  const std::string archive = Stored("KOL.lzh", {{"kol_ods.kd2", kd2}});

  const auto outcomes = Import({archive});
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].result, TKolArchiveResult::kFailed);
  // The bad file of the 28th stops the merge before any date is written, so the 27th and 29th get
  // no files either.
  EXPECT_EQ(outcomes[0].merged, 0);
  EXPECT_EQ(front_.Errors(), std::vector<std::string>{FileProblemText(Utf8ToSjis(home_.path() + "DATA/KOL/20251228.DAT"), 100)});
  EXPECT_EQ(FolderNames(home_.path() + "DATA/KOL"), std::vector<std::string>{"20251228.DAT"});
  EXPECT_EQ(Kol(20251228), std::string(100, 'x'));
  // The extracted file goes; the archive stays to be imported again.
  EXPECT_EQ(FolderNames(Down()), std::vector<std::string>{"KOL.lzh"});

  // Once the stored file is gone, the same archive imports all three dates.
  fs::remove(home_.path() + "DATA/KOL/20251228.DAT");
  EXPECT_TRUE(KolImportSucceeded(Import({archive})));
  EXPECT_EQ(Markers(20251227), std::vector<int>{2701});
  EXPECT_EQ(Markers(20251228), std::vector<int>{2801});
  EXPECT_EQ(Markers(20251229), std::vector<int>{2901});
}

TEST_F(KolImport, AKolFileThatCannotBeWrittenLeavesEveryKolFileAsItWas) {
  // The stored record is dated 20251219; the archive's record for the same race is dated 20251220
  // and would replace it.
  const std::string stored = KolTestRecord(20251227, 1, 20251219, 1);
  home_.WriteFile("DATA/KOL/20251227.DAT", stored);
  // The temporary file of 20251228 cannot be made.
  fs::create_directories(home_.path() + "DATA/KOL/20251228.DAT.tmp" + std::to_string(getpid()));
  const std::string archive = Stored(
      "KOL.lzh", {{"kol_ods.kd2", KolTestRecord(20251227, 1, 20251220, 2) + KolTestRecord(20251228, 1, 20251220, 3)}});

  const auto outcomes = Import({archive});
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].result, TKolArchiveResult::kFailed);
  ASSERT_EQ(front_.Errors().size(), 1u);
  // rfind at position 0 tests whether the error begins with the file name and the can't-write
  // text.
  EXPECT_EQ(front_.Errors()[0].rfind(Utf8ToSjis(home_.path() + "DATA/KOL/20251228.DAT\n") + SJ("書き込めません。"), 0), 0u)
      << SjisToUtf8(front_.Errors()[0]);
  // The 27th keeps its old record although its new one would have won, so no KOL file changes when
  // one write fails.
  EXPECT_EQ(Kol(20251227), stored);
  EXPECT_EQ(FolderNames(home_.path() + "DATA/KOL"),
            (std::vector<std::string>{"20251227.DAT", "20251228.DAT.tmp" + std::to_string(getpid())}));
  EXPECT_EQ(FolderNames(Down()), std::vector<std::string>{"KOL.lzh"});
}

TEST_F(KolImport, ARefusedArchiveIsReportedAndLeftWhereItIs) {
  const std::string archive =
      Stored("KOL.lzh", {{"kol_ods.kd2", KolTestRecord(20251227, 1, 20251220, 7)}, {"../x.kd2", "x"}});
  const auto outcomes = Import({archive});
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].result, TKolArchiveResult::kFailed);
  ASSERT_EQ(front_.Errors().size(), 1u);
  EXPECT_EQ(front_.Errors()[0], Utf8ToSjis(archive) + "\n" + SJ("「..」を含む名前のファイルが含まれています: ../x.kd2"));
  EXPECT_FALSE(Exists("DATA/KOL"));
  // down/../x.kd2 would be x.kd2 in the home folder; it is not created there.
  EXPECT_FALSE(Exists("x.kd2"));
  EXPECT_EQ(FolderNames(Down()), std::vector<std::string>{"KOL.lzh"});
}

TEST_F(KolImport, RecordsThatNameNoRaceAreLeftOut) {
  std::string bad = KolTestRecord(20251227, 1, 20251220, 1);
  // In this record, offset 16 holds the month, so "13" makes a date that does not exist.
  bad.replace(16, 2, "13");  // month 13
  const std::string kd2 = KolTestRecord(20251227, 1, 20251220, 1, 17) +  // KOL racecourse 17: none
                          KolTestRecord(20251227, 1, 20251220, 1, 50) +  // 43-59: none
                          KolTestRecord(20251227, 0, 20251220, 1) +      // race 0
                          bad + KolTestRecord(20251227, 2, 20251220, 2);
  // Of the five records, venue 17, venue 50, race 0 and month 13 are skipped, leaving only race 2
  // with marker 2.
  const auto outcomes = Import({Stored("KOL.lzh", {{"kol_ods.kd2", kd2}})});
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].result, TKolArchiveResult::kImported);
  EXPECT_EQ(outcomes[0].records, 5);
  EXPECT_EQ(outcomes[0].skipped, 4);
  EXPECT_EQ(outcomes[0].merged, 1);
  EXPECT_EQ(Markers(20251227), std::vector<int>{2});
  EXPECT_EQ(FolderNames(home_.path() + "DATA/KOL"), std::vector<std::string>{"20251227.DAT"});
}

TEST_F(KolImport, TheOddsListReadsTheImportedOddsAfterTheRunAndAStoppedRunReadsNoMoreArchives) {
  WriteInteger(ini::kInPut, ini::kKol, 1);
  TRaceID race;
  race.SetRaceKey(std::string_view("2025122705010101"));
  EXPECT_EQ(_OddsList->OddsKind(race), 0);  // nothing yet, and the date is now loaded

  const std::string archive = Stored("KOL.lzh", {{"kol_ods.kd2", KolTestRecord(20251227, 1, 20251220, 35)}});
  const std::string later = Stored("KOL2.lzh", {{"kol_ods.kd2", KolTestRecord(20251227, 2, 20251220, 35)}});
  EXPECT_TRUE(KolImportSucceeded(Import({archive})));
  // Marker 35 in the win odds field is read back as odds 3.5, although the 27th was loaded before
  // the import.
  EXPECT_EQ(_OddsList->OddsKind(race), -1);
  EXPECT_DOUBLE_EQ(_OddsList->GetRaceOdds(race).GetOdds(0, 1, 0), 3.5);

  // With the view cancelled, Import returns no outcomes and the second archive stays in down/.
  view_.Cancel();
  EXPECT_TRUE(Import({later}).empty());
  EXPECT_TRUE(Exists("down/KOL2.lzh"));
}

}  // namespace
