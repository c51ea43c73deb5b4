// mizunara-cli analysis: the two summaries appended as the window appends
// them, the tables of a bet type for scripts, and its usage.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "analysis/base_time_analysis.h"
#include "analysis/bet_analysis.h"
#include "cli_run.h"
#include "support/analysis_fixture.h"
#include "support/temp_home.h"

namespace {

// The expected summary blocks are built here by feeding the same lines to TBetAnalysis and
// TBaseTimeAnalysis; the command line then runs twice, and each run appends both blocks, which the
// final checks count.
TEST(Cli, AnalysisAppendsTheSummariesAndPrintsTheTablesOfAType) {
  TTempHome home;
  home.WriteFile("ANA.CSV", kSmallAnalysisCsv);
  // ANA_B.CSV holds the one line also given to baseTimes below, so its summary can be compared
  // byte for byte.
  home.WriteFile("ANA_B.CSV", "2024,06010101,1,0.500000\n");
  TBetAnalysis bets;
  std::istringstream lines(kSmallAnalysisCsv);
  for (std::string line; std::getline(lines, line);) bets.AddLine(line);
  TBaseTimeAnalysis baseTimes;
  baseTimes.AddLine("2024,06010101,1,0.500000");

  const TRun all = RunCli("analysis");
  EXPECT_EQ(all.status, 0) << all.out;
  EXPECT_NE(all.out.find("レース 2  単勝確率の対数損失 1.040（一様 1.099）  単勝１位 的中率 50.0%  回収率 125.0%\n"),
            std::string::npos)
      << all.out;
  EXPECT_NE(all.out.find("３連複 期待値別\n"), std::string::npos);
  EXPECT_EQ(all.out.find("３連単"), std::string::npos);  // a type without bets is left out

  // The database has no odds here: every bet is one without.
  const TRun win = RunCli("analysis --type 単勝 --tsv");
  EXPECT_EQ(win.status, 0) << win.out;
  // In the rank table the cumulative return is the mean of the returns so far: rank 2 gives (125.0
  // + 0.0) / 2 = 62.5%, rank 3 gives (125.0 + 0.0 + 410.0) / 3 = 178.3%. In the probability table
  // 差 is the hit rate less the mean prediction, 50.00 - 22.50 = +27.50. All six bets fall in the
  // オッズなし row, whose return equals that cumulative 178.3%.
  EXPECT_TRUE(win.out.ends_with("単勝\t順位別\n"
                                "順位\t件数\t的中\t的中率\t回収率\t累計回収率\n"
                                "1\t2\t1\t50.0%\t125.0%\t125.0%\n"
                                "2\t2\t0\t0.0%\t0.0%\t62.5%\n"
                                "3\t2\t1\t50.0%\t410.0%\t178.3%\n"
                                "\n"
                                "単勝\t確率別\n"
                                "予想確率\t件数\t平均予想\t的中\t的中率\t差\n"
                                "20.0- 30.0%\t2\t22.50%\t1\t50.00%\t+27.50\n"
                                "30.0- 40.0%\t2\t32.50%\t0\t0.00%\t-32.50\n"
                                "40.0- 50.0%\t1\t40.00%\t0\t0.00%\t-40.00\n"
                                "50.0- 60.0%\t1\t50.00%\t1\t100.00%\t+50.00\n"
                                "\n"
                                "単勝\t期待値別\n"
                                "期待値\t件数\t平均期待値\t的中\t的中率\t回収率\n"
                                "オッズなし\t6\t\t2\t33.33%\t178.3%\n"))
      << win.out;

  // Every run appended its blocks.
  EXPECT_EQ(home.ReadFile("ANA_1.TXT"), bets.SummaryBlock() + bets.SummaryBlock());
  // Two identical blocks in each file: a run appends and never replaces.
  EXPECT_EQ(home.ReadFile("ANA_2.TXT"), baseTimes.SummaryBlock() + baseTimes.SummaryBlock());
}

// With ANA.CSV missing the command fails with status 1 and names the path; no bet summary is
// written, while the base-time summary is still written from ANA_B.CSV.
TEST(Cli, AnalysisWithoutItsFileAndItsUsage) {
  TTempHome home;
  home.WriteFile("ANA_B.CSV", "2024,06010101,1,0.500000\n");
  const TRun none = RunCli("analysis");
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.out.find("no " + home.path() + "ANA.CSV"), std::string::npos) << none.out;
  EXPECT_EQ(home.ReadFile("ANA_1.TXT"), "");
  EXPECT_NE(home.ReadFile("ANA_2.TXT"), "");

  // --help succeeds with status 0; a type outside 0-7, a --type without its number and a stray
  // argument are usage errors with status 2 that show the range or the usage text.
  const struct {
    const char* args;
    int status;
    const char* contains;
  } cases[] = {
      {"analysis --help", 0, "--type N"},
      {"analysis --type 8", 2, "0-7"},
      {"analysis --type", 2, "--type N"},
      {"analysis extra", 2, "--type N"},
  };
  for (const auto& c : cases) {
    const TRun run = RunCli(c.args);
    EXPECT_EQ(run.status, c.status) << c.args;
    EXPECT_NE(run.out.find(c.contains), std::string::npos) << c.args << ": " << run.out;
  }
}

}  // namespace
