// horse --tsv and person print the texts of the horse and person windows:
// the same bytes as the core's rows, on the sample database.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "analysis/process_objects.h"
#include "app/sjis.h"
#include "cli_run.h"
#include "support/sample_database.h"
#include "support/temp_home.h"
#include "views/horse_data.h"
#include "views/person_data.h"

namespace {

// The first horse of the sample database's horse index that has runs.
int HorseWithRuns(const std::filesystem::path& home) {
  for (const auto& entry : std::filesystem::directory_iterator(home / "DATA" / "UM")) {
    if (entry.path().extension() != ".IDX") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    char row[16];
    while (in.read(row, sizeof row)) {
      if (row[10] != ' ') return std::stoi(std::string(row, 10));
    }
  }
  return 0;
}

TEST(Cli, HorseAndPersonPrintTheWindowsTexts) {
  TTempHome home;
  CopySampleDatabase(home.path());
  const int id = HorseWithRuns(home.path());
  ASSERT_GT(id, 0);

  CreateProcessObjects();
  std::vector<THorse> horses{ReadHorseWithRuns(id)};
  THorseData data(TRace(), kSingleHorse, 0, horses);
  std::string grid;
  for (int row = -1; row < data.Grid().Rows(); ++row) {
    for (int column = 0; column < data.Grid().Columns(); ++column) {
      if (column > 0) grid += "\t";
      grid += row < 0 ? data.Grid().Caption(column) : data.Grid().Text(row, column);
    }
    grid += "\n";
  }
  const TPersonMasterData trainer = LookUpPersonMaster(kTrainerMaster, data.Horse().TrainerCode());
  DestroyProcessObjects();
  ASSERT_GT(data.Grid().Rows(), 0);
  ASSERT_EQ(trainer.Kind, kTrainerMaster);

  const TRun tsv = RunCli("horse " + std::to_string(id) + " --tsv");
  EXPECT_EQ(tsv.status, 0);
  EXPECT_EQ(tsv.out, SjisToUtf8(grid));

  std::string lines = PersonDataCaption(kTrainerMaster) + "\n";
  for (const std::string& line : PersonDataLines(trainer)) lines += line + "\n";
  const TRun person = RunCli("person --trainer " + std::to_string(trainer.Code));
  EXPECT_EQ(person.status, 0);
  EXPECT_EQ(person.out, SjisToUtf8(lines));

  // Without --tsv the particulars, then the same grid in aligned columns.
  const TRun plain = RunCli("horse " + std::to_string(id));
  EXPECT_EQ(plain.status, 0);
  EXPECT_NE(plain.out.find(SjisToUtf8(data.Grid().Text(0, run_column::kMeeting))), std::string::npos) << plain.out;
  EXPECT_NE(plain.out.find("年月日  間隔  開催"), std::string::npos) << plain.out;
  // What is not there or not asked right says so.
  EXPECT_EQ(RunCli("horse " + std::to_string(id) + " --csv").status, 2);
  EXPECT_EQ(RunCli("person --owner 99999999").status, 1);
  EXPECT_EQ(RunCli("person --rider 1").status, 2);
  EXPECT_EQ(RunCli("person --jockey").status, 2);
}

}  // namespace
