// The analysis window's run on files of a temporary program folder: every
// opening appends one block to each summary file, missing files are passed
// over with their summaries, and what cannot be read or written is named.
#include "views/analysis_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/sjis.h"
#include "support/analysis_fixture.h"
#include "support/recording_front_end.h"
#include "support/temp_home.h"

namespace {

const std::string kBaseTimes = "2024,06010101,1,0.500000\n2024,06010102,2,0.250000\n";

void ReadAndAppend(TAnalysisRun& run) {
  while (!run.Step(std::chrono::milliseconds(1))) {
  }
  run.AppendSummaries();
}

TEST(AnalysisRun, EveryOpeningAppendsOneBlockToEachSummary) {
  TTempHome home;
  home.WriteFile("ANA.CSV", kSmallAnalysisCsv);
  home.WriteFile("ANA_B.CSV", kBaseTimes);
  std::string bets;
  std::string baseTimes;
  for (int opening = 0; opening < 2; ++opening) {
    TAnalysisRun run(SmallAnalysisOdds);
    ReadAndAppend(run);
    run.AppendSummaries();  // once only
    EXPECT_TRUE(run.HasBets());
    EXPECT_TRUE(run.Problems().empty());
    EXPECT_EQ(run.Position(), run.Size());
    bets += run.Bets().SummaryBlock();
    baseTimes += run.BaseTimes().SummaryBlock();
  }
  EXPECT_EQ(home.ReadFile("ANA_1.TXT"), bets);
  EXPECT_EQ(home.ReadFile("ANA_2.TXT"), baseTimes);
  EXPECT_EQ(bets.substr(bets.size() / 2), bets.substr(0, bets.size() / 2));
  EXPECT_EQ(bets.substr(bets.size() - 2), "*\n");
  EXPECT_EQ(baseTimes.substr(0, 11), "0, 0.375000");
}

TEST(AnalysisRun, MissingFilesArePassedOverWithTheirSummaries) {
  TTempHome home;
  {
    TAnalysisRun run(SmallAnalysisOdds);
    EXPECT_TRUE(run.Done());
    EXPECT_TRUE(run.AppendSummaries());
    EXPECT_FALSE(run.HasBets());
  }
  EXPECT_FALSE(std::filesystem::exists(home.path() + "ANA_1.TXT"));
  EXPECT_FALSE(std::filesystem::exists(home.path() + "ANA_2.TXT"));

  home.WriteFile("ANA_B.CSV", kBaseTimes);
  TAnalysisRun run(SmallAnalysisOdds);
  ReadAndAppend(run);
  EXPECT_FALSE(std::filesystem::exists(home.path() + "ANA_1.TXT"));
  EXPECT_EQ(home.ReadFile("ANA_2.TXT"), run.BaseTimes().SummaryBlock());
}

TEST(AnalysisRun, SkippedLinesAndUnwritableSummariesAreNamed) {
  TTempHome home;
  home.WriteFile("ANA.CSV", kSmallAnalysisCsv + "20250105,06010103,1,3,0,0\r\n" + kSmallAnalysisCsv);
  home.WriteFile("ANA_B.CSV", kBaseTimes);
  std::filesystem::create_directory(home.path() + "ANA_1.TXT");  // cannot be appended to
  TAnalysisRun run(SmallAnalysisOdds);
  while (!run.Step(std::chrono::milliseconds(1))) {
  }
  EXPECT_FALSE(run.AppendSummaries());
  ASSERT_EQ(run.Problems().size(), 2u);
  EXPECT_EQ(SjisToUtf8(run.Problems()[0]), home.path() + "ANA.CSV\n1行を読み飛ばしました（最初は7行目）。");
  EXPECT_EQ(run.Problems()[1].substr(0, home.path().size() + 10), home.path() + "ANA_1.TXT\n");
  // The other summary is written all the same, of the lines that were read.
  EXPECT_EQ(home.ReadFile("ANA_2.TXT"), run.BaseTimes().SummaryBlock());
  EXPECT_EQ(run.Bets().Rank(0, 0).bets, 4);
}

TEST(AnalysisRun, AStoppedReadingAppendsNothing) {
  TTempHome home;
  home.WriteFile("ANA.CSV", kSmallAnalysisCsv);
  TRecordingFrontEnd front;
  TRecordingRunView view;
  view.cancelled = true;
  TAnalysisRun run(SmallAnalysisOdds);
  EXPECT_FALSE(ReadAnalysisFiles(run, view));
  EXPECT_TRUE(run.AppendSummaries());
  EXPECT_FALSE(std::filesystem::exists(home.path() + "ANA_1.TXT"));

  TRecordingRunView going;
  EXPECT_TRUE(ReadAnalysisFiles(run, going));
  EXPECT_EQ(going.progress.at(0), std::make_pair(1, 1));  // a full bar at the end
}

}  // namespace
