// The command line refuses what it cannot do right: unknown settings keys,
// names Shift-JIS cannot write, impossible dates, key numbers and regions
// that do not exist, an empty service key; and works in Japanese folders.
#include <gtest/gtest.h>

#include <string>

#include "app/sjis.h"
#include "cli_run.h"
#include "support/temp_home.h"

// Mistakes of form (a misspelt key, key number 0 or -1, an unknown region, an empty --key or
// --save, an impossible date) end with status 2; names Shift-JIS cannot write end with status 1.
// The lower-case "Output yoso_path" passes the key check and fails only on its Korean folder name.
TEST(CliChecks, SlipsAreRefusedWithAMessageAndNothingIsWritten) {
  TTempHome home;
  struct {
    const char* args;
    int status;
    const char* says;
  } cases[] = {
      {"settings OutPut YOSO_PAHT /tmp/x/", 2, "no key of the program"},
      {"settings Output yoso_path /tmp/한국/", 1, "Shift-JIS"},
      {"settings OutPut YOSO_PATH '/tmp/波〜線/'", 1, "Shift-JIS"},
      {"races --kind 23 --key 0", 2, "--key"},
      {"races --kind 23 --key -1", 2, "--key"},
      {"races --kind 23 --region 7", 2, "--region"},
      {"jvlink --key ''", 2, "--key"},
      {"jvlink --save ''", 2, "--save"},
      {"jvlink --feed /tmp/한국/", 1, "Shift-JIS"},
      {"batch --from 20250230 --to 20250301 -D", 2, "date"},
      {"batch --from 20250101 --to 20251331 -D", 2, "date"},
      {"batch --from 20230229 --to 20230301 -D", 2, "date"},
      {"sample --out /tmp/한국/ --from 2024 --to 2024", 1, "Shift-JIS"},
  };
  // The three batch dates are 30 February, month 13, and 29 February 2023, a year without a leap
  // day; each case must match both its status and a word of its message.
  for (const auto& c : cases) {
    const TRun run = RunCli(c.args);
    EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.out;
    EXPECT_NE(run.out.find(c.says), std::string::npos) << c.args << "\n" << run.out;
  }
  // No case may write either ini file: reading them back gives empty text.
  EXPECT_EQ(home.ReadFile("Umayado.ini"), "");
  EXPECT_EQ(home.ReadFile("jvlink.ini"), "");
  // A leap day is a date; the empty database then has no race-card days.
  const TRun leap = RunCli("batch --from 20240229 --to 20240301 -D");
  EXPECT_EQ(leap.status, 1) << leap.out;
  EXPECT_NE(leap.out.find("出馬表ファイルがありません。"), std::string::npos) << leap.out;
  // A key of one's own only with --force.
  EXPECT_EQ(RunCli("settings Mine Key 1 --force").status, 0);
  // The written line ends in CRLF, as Umayado.ini does throughout these tests.
  EXPECT_NE(home.ReadFile("Umayado.ini").find("[Mine]\r\nKey=1\r\n"), std::string::npos);
}

// The program folder itself has a Japanese name. The ini stores the folder in Shift-JIS while
// reading the key prints it in UTF-8, and the settings listing names the ini file on a line
// starting with "; ".
TEST(CliChecks, AJapaneseProgramFolderAndJapaneseFoldersInTheSettings) {
  TTempHome home("ミズナラ");
  const std::string yoso = home.path() + "予想/";
  const TRun write = RunCli("settings OutPut YOSO_PATH '" + yoso + "'");
  EXPECT_EQ(write.status, 0) << write.out;
  EXPECT_EQ(home.ReadFile("Umayado.ini"), "[OutPut]\r\nYOSO_PATH=" + Utf8ToSjis(yoso) + "\r\n");
  EXPECT_EQ(LastLine(RunCli("settings OutPut YOSO_PATH").out), yoso);
  const TRun all = RunCli("settings");
  EXPECT_NE(all.out.find("; " + home.path() + "Umayado.ini"), std::string::npos) << all.out;

  // A RACE file is put in the feed folder before it is set; the feed path is shown and stored with
  // a trailing slash, and the save folder defaults to JVCACHE/ in the program folder.
  home.WriteFile("フィード/RACE/20250101000000.jvd", "");
  const TRun feed = RunCli("jvlink --feed '" + home.path() + "フィード' --key ABC");
  EXPECT_EQ(feed.status, 0) << feed.out;
  EXPECT_NE(feed.out.find("feed:        " + home.path() + "フィード/\n"), std::string::npos) << feed.out;
  EXPECT_NE(feed.out.find("save:        " + home.path() + "JVCACHE/\n"), std::string::npos) << feed.out;
  EXPECT_NE(home.ReadFile("jvlink.ini").find("FeedPath=" + Utf8ToSjis(home.path() + "フィード/") + "\r\n"),
            std::string::npos);
}

// A program folder Shift-JIS cannot hold is refused with status 1, even for a plain settings
// listing.
TEST(CliChecks, AProgramFolderShiftJisCannotWriteIsRefused) {
  TTempHome home("한국어");
  const TRun run = RunCli("settings");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("このフォルダ名はShift-JISで書けないため使えません。"), std::string::npos) << run.out;
}
