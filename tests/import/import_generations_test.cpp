// A feed whose masters are of the older generation imports into the same
// database, byte for byte, as the same feed of the current generation.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "analysis/process_objects.h"
#include "app/file_io.h"
#include "database/horse_reader.h"
#include "database/jv_records.h"
#include "import/import_run.h"
#include "import/local_jvlink.h"
#include "support/recording_front_end.h"
#include "support/sample_database.h"
#include "support/temp_home.h"

namespace fs = std::filesystem;

namespace {

// Everything one full setup leaves behind, kept so that the two generations can be compared field
// by field.
struct TImported {
  std::map<std::string, std::string> files;  // path below DATA → bytes
  std::map<std::size_t, int> feedUm;         // UM record lengths in the feed → count
  std::vector<std::string> foals;            // what the program shows of a few foals
};

// Each call gets its own temporary home and process objects, created at the start and destroyed
// before returning, so the two setups share no files or cached state.
TImported FullSetup(sample::TGeneration generation) {
  TImported out;
  TTempHome home;
  TRecordingFrontEnd front;
  CreateProcessObjects();
  WriteSampleFeed(home.path(), 2025, 2025, 17, 0.03, generation);
  for (const auto& entry : fs::recursive_directory_iterator(home.path() + "JVFEED")) {
    if (entry.path().extension() != ".jvd") continue;
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(entry.path().string(), bytes));
    // Splits each feed file at CR LF; the counted length includes the CR LF, so a UM record at
    // offset 0 whose CR sits at 98 counts as 100.
    for (std::size_t at = 0, end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2) {
      if (bytes.compare(at, 2, "UM") == 0) ++out.feedUm[end + 2 - at];
    }
  }
  {
    TLocalJVLink jvlink;
    TRecordingRunView view;
    TImportRun run(jvlink, view, 11);
    EXPECT_TRUE(run.Run());
  }
  EXPECT_TRUE(front.Errors().empty()) << front.Errors().front();
  const std::string data = home.path() + "DATA/";
  for (const auto& entry : fs::recursive_directory_iterator(data)) {
    if (!entry.is_regular_file()) continue;
    EXPECT_TRUE(ReadWholeFile(entry.path().string(), out.files[fs::relative(entry.path(), data).string()]));
  }
  // Foals carry no names: their ancestors and breeders are looked up by
  // the widened numbers and codes.
  for (const auto& [relative, bytes] : out.files) {
    if (relative.rfind("SK/", 0) != 0 || !relative.ends_with(".DAT")) continue;
    // Steps seven records at a time and stops at 40 foals, so the sample spreads across the file
    // rather than taking its first records.
    for (std::size_t at = 0; at + jv::sk::kLength <= bytes.size() && out.foals.size() < 40; at += 7 * jv::sk::kLength) {
      // The registration number is the ten characters at offset 11 of the SK record.
      const THorse foal = ReadHorse(std::stoi(bytes.substr(at + 11, 10)), true);
      // An empty ancestor name shows as a leading '|' or as "||", which is what the count of named
      // foals below looks for.
      out.foals.push_back(foal.AncestorName(0) + "|" + foal.AncestorName(13) + "|" + foal.BreederName());
    }
  }
  DestroyProcessObjects();
  return out;
}

}  // namespace

TEST(ImportGenerations, EitherGenerationOfAFeedImportsIntoTheSameDatabase) {
  const TImported current = FullSetup(sample::TGeneration::kCurrent);
  const TImported older = FullSetup(sample::TGeneration::kOlder);
  // The feeds differ where they should.
  EXPECT_EQ(current.feedUm.size(), 1u);
  EXPECT_GT(current.feedUm.count(jv::um::kLength), 0u);
  EXPECT_EQ(older.feedUm.size(), 1u);
  EXPECT_GT(older.feedUm.count(jv::um::kOlderLength), 0u);

  ASSERT_GT(current.files.size(), 50u);
  EXPECT_EQ(current.files.count("JVDATA.VER"), 1u) << "a data folder the import created is marked";
  for (const auto& [relative, bytes] : current.files) {
    auto it = older.files.find(relative);
    ASSERT_NE(it, older.files.end()) << relative;
    const std::string& other = it->second;
    // The index of the first differing byte serves only the failure message.
    std::size_t differ = 0;
    while (differ < bytes.size() && differ < other.size() && bytes[differ] == other[differ]) ++differ;
    EXPECT_TRUE(other == bytes) << relative << " differs from byte " << differ;
  }
  // With every current file found among the older ones, equal counts mean both setups wrote the
  // same set of files.
  EXPECT_EQ(older.files.size(), current.files.size());

  ASSERT_GE(current.foals.size(), 10u);
  int named = 0;
  // Counts the foals whose ancestors 0 and 13 both have names; the breeder's name is not part of
  // this count.
  for (const std::string& foal : older.foals) named += foal.find("||") == std::string::npos && foal.front() != '|';
  EXPECT_GT(named, 5) << "ancestors and breeders found through the widened numbers";
  EXPECT_EQ(older.foals, current.foals);
}
