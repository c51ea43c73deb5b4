/*
 * Checks that TRecordFileHandle opens files of fixed-size records, counts their rows and reads
 * rows, runs of rows or parts of a row by index. Errors go to the recording front end, whose count
 * each case compares before and after opening. The open handle keeps reading the file it opened,
 * even after another file is renamed over its path, until Open is called again.
 */
#include "app/record_file_handle.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/file_io.h"
#include "support/recording_front_end.h"
#include "support/temp_home.h"

// What opening gives, and what is reported, for each kind of file.
TEST(RecordFileHandle, OpensWholeRecordFilesAndReportsBrokenOnes) {
  TTempHome home;
  TRecordingFrontEnd front;
  // Each case gives the file contents, whether an unreadable file is reported, and the expected
  // result, record count and number of new error reports.
  const struct {
    const char* name;
    const char* contents;  // null: no file
    bool reportUnreadable;
    TRecordFileResult result;
    std::int64_t count;
    std::size_t reports;
  } cases[] = {
      {"missing", nullptr, true, TRecordFileResult::kMissing, 0, 0},
      {"empty", "", false, TRecordFileResult::kOk, 0, 0},
      {"three records", "aaaabbbbcccc", false, TRecordFileResult::kOk, 3, 0},
      {"broken length", "aaaabbbbc", false, TRecordFileResult::kProblem, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = home.path() + c.name + ".DAT";
    if (c.contents != nullptr) home.WriteFile(std::string(c.name) + ".DAT", c.contents);
    // The front end keeps every error across cases, so only the difference counts for this case.
    const std::size_t before = front.Errors().size();
    TRecordFileHandle file;
    EXPECT_EQ(file.Open(path, 4, c.reportUnreadable), c.result);
    EXPECT_EQ(file.IsOpen(), c.result == TRecordFileResult::kOk);
    EXPECT_EQ(file.Count(), c.count);
    EXPECT_EQ(front.Errors().size() - before, c.reports);
  }
  // Root reads files regardless of permissions, so the unreadable case only runs for other users.
  if (getuid() != 0) {
    const std::string path = home.WriteFile("locked.DAT", "aaaa");
    std::filesystem::permissions(path, std::filesystem::perms::none);
    TRecordFileHandle file;
    // Without reporting, an unreadable file looks missing; with it, it is a problem.
    EXPECT_EQ(file.Open(path, 4, false), TRecordFileResult::kMissing) << "unreadable, not reported";
    EXPECT_EQ(file.Open(path, 4, true), TRecordFileResult::kProblem) << "unreadable, reported";
  }
}

// Records are read by row from the file as it was opened: one renamed over
// it is not seen, and one cut short in place gives false, not a crash.
TEST(RecordFileHandle, ReadsRowsOfTheFileItOpened) {
  TTempHome home;
  TRecordingFrontEnd front;
  const std::string path = home.WriteFile("R.DAT", "aaaabbbbccccdddd");
  TRecordFileHandle file;
  ASSERT_EQ(file.Open(path, 4), TRecordFileResult::kOk);
  char row[4];
  char rows[8];
  char part[2];
  ASSERT_TRUE(file.Read(1, row));
  EXPECT_EQ(std::string(row, 4), "bbbb");
  // Two rows from row 2 are rows 2 and 3, eight bytes.
  ASSERT_TRUE(file.ReadRows(2, 2, rows));
  EXPECT_EQ(std::string(rows, 8), "ccccdddd");
  // Row 3 from offset 1 for two bytes: "dddd" gives "dd".
  ASSERT_TRUE(file.ReadPart(3, 1, 2, part));
  EXPECT_EQ(std::string(part, 2), "dd");
  EXPECT_FALSE(file.Read(4, row)) << "beyond the end";
  EXPECT_FALSE(file.Read(-1, row));
  // Rows 3 and 4 are asked for, but only rows 0 to 3 exist.
  EXPECT_FALSE(file.ReadRows(3, 2, rows));
  // Offset 3 plus two bytes passes the end of a 4-byte record.
  EXPECT_FALSE(file.ReadPart(0, 3, 2, part)) << "beyond the record";

  // The new file has two rows, yet row 3 of the old one still reads, because the handle keeps the
  // file it opened.
  ASSERT_TRUE(WriteFileAtomically(path, "wwwwxxxx"));
  ASSERT_TRUE(file.Read(3, row));
  EXPECT_EQ(std::string(row, 4), "dddd") << "the file renamed over it is not seen";

  // The handle moved from is left closed.
  TRecordFileHandle moved = std::move(file);
  EXPECT_FALSE(file.IsOpen());
  ASSERT_TRUE(moved.Read(0, row));
  // Reopening picks up the new file, "wwwwxxxx", two rows.
  ASSERT_EQ(moved.Open(path, 4), TRecordFileResult::kOk);
  // Cut to six bytes, row 0 is whole and row 1 is only two bytes, so its read fails.
  std::filesystem::resize_file(path, 6);
  EXPECT_TRUE(moved.Read(0, row));
  EXPECT_FALSE(moved.Read(1, row)) << "cut short in place";
  // None of the failed reads above produced a report.
  EXPECT_TRUE(front.Errors().empty());
}
