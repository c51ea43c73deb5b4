// The SQL export's writing thread: what it is given is written, one
// transaction each, and counted; an error rolls back its transaction, ends
// the writing and is thrown by Finish, and what was committed stays.
#include "export/export_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "export/export_schema.h"
#include "export/sqlite_database.h"
#include "support/temp_home.h"

namespace {

// A day's export record of a meeting, counted as a meeting of one day.
TTransactionRows Day(int meeting, int date) {
  TTransactionRows rows;
  rows.counts.meetings = 1;
  rows.counts.days = 1;
  rows.counts.races = 2;
  TRowRecorder(rows.rows, kMarkDay).Bind(1, meeting).Bind(2, date).Bind(3, "signature").Run();
  return rows;
}

class ExportWriter : public ::testing::Test {
 protected:
  void SetUp() override { PrepareExportSchema(db_); }
  std::int64_t Days() { return db_.QueryInteger("SELECT count(*) FROM export_days"); }

  TTempHome home_;
  TSqliteDatabase db_{home_.path() + "export.sqlite"};
};

TEST_F(ExportWriter, WritesEverythingGivenAndCountsIt) {
  int opened = 0;
  TExportWriter writer(db_, [&opened] { ++opened; });
  TTransactionRows master;
  master.counts.masterFiles = 1;
  TRowRecorder(master.rows, kMarkFile).Bind(1, "UM/2021").Bind(2, "signature").Run();
  writer.AddInBackground(std::move(master));
  for (int m = 1; m <= 5; ++m) writer.Add(Day(m, 20250100 + m));
  const TExportOutcome written = writer.Finish();
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(written.meetings, 5);
  EXPECT_EQ(written.days, 5);
  EXPECT_EQ(written.races, 10);
  EXPECT_EQ(written.masterFiles, 1);
  EXPECT_EQ(Days(), 5);
  EXPECT_EQ(db_.QueryText("SELECT signature FROM export_files WHERE name = 'UM/2021'"), "signature");
}

TEST_F(ExportWriter, AnErrorEndsTheWritingAndFinishThrowsIt) {
  {
    TExportWriter writer(db_, [] {});
    writer.Add(Day(1, 20250101));
    // A race without its date: the day's record before it goes with it.
    TTransactionRows broken = Day(2, 20250102);
    TRowRecorder(broken.rows, kInsertRace).Bind(1, "2025010206010101").Run();
    writer.Add(std::move(broken));
    EXPECT_THROW(writer.Finish(), TSqliteError);
    EXPECT_TRUE(writer.Failed());
    writer.Add(Day(3, 20250103));  // dropped
    writer.AddInBackground(Day(4, 20250104));
  }
  EXPECT_EQ(Days(), 1);
  EXPECT_EQ(db_.QueryInteger("SELECT count(*) FROM races"), 0);
}

}  // namespace
