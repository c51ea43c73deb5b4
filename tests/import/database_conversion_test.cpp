// The one-time conversion of a database of the older generation: nothing
// lost, every horse read as before, and a conversion stopped at any point
// finished by the next.
#include "import/database_conversion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "analysis/process_objects.h"
#include "app/file_io.h"
#include "app/fixed_field.h"
#include "app/sjis.h"
#include "database/horse_reader.h"
#include "database/jv_records.h"
#include "database/record_generations.h"
#include "support/recording_front_end.h"
#include "support/sample_database.h"
#include "support/temp_home.h"

namespace fs = std::filesystem;

namespace {

using TFiles = std::map<std::string, std::string>;  // path below DATA → bytes

TFiles Snapshot(const std::string& data) {
  TFiles files;
  for (const auto& entry : fs::recursive_directory_iterator(data)) {
    if (!entry.is_regular_file()) continue;
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(entry.path().string(), bytes));
    files[fs::relative(entry.path(), data).string()] = bytes;
  }
  return files;
}

// The record files of the four masters, below DATA.
bool IsMasterFile(const std::string& relative) {
  for (const char* prefix : {"UM/", "SK/", "HN/"}) {
    if (relative.rfind(prefix, 0) == 0 && relative.ends_with(".DAT")) return true;
  }
  return relative == "BR.DAT";
}

std::size_t CurrentLength(const std::string& relative) {
  switch (relative[0]) {
    case 'U': return jv::um::kLength;
    case 'S': return jv::sk::kLength;
    case 'H': return jv::hn::kLength;
    default: return jv::br::kLength;
  }
}

std::string Narrowed(const std::string& relative, const std::string& bytes) {
  std::string out;
  const std::size_t length = CurrentLength(relative);
  for (std::size_t at = 0; at + length <= bytes.size(); at += length) out += ToOlderGeneration(bytes.substr(at, length));
  return out;
}

// The files that one snapshot lacks or holds otherwise than the other.
std::vector<std::string> Differing(const TFiles& a, const TFiles& b) {
  std::vector<std::string> names;
  for (const auto& [relative, bytes] : a) {
    auto it = b.find(relative);
    if (it == b.end() || it->second != bytes) names.push_back(relative);
  }
  for (const auto& [relative, bytes] : b) {
    if (!a.count(relative)) names.push_back(relative);
  }
  return names;
}

// Every stored horse and foal as the program shows it: its master fields,
// its breeder's name (from BR by code when the record has none) and its
// ancestors' names (from HN by breeding number when the record has none).
std::vector<std::string> ShownHorses(const TFiles& files) {
  std::vector<std::string> shown;
  for (const auto& [relative, bytes] : files) {
    if (!IsMasterFile(relative) || (relative[0] != 'U' && relative[0] != 'S')) continue;
    const std::size_t length = CurrentLength(relative);
    for (std::size_t at = 0; at + length <= bytes.size(); at += length) {
      const THorse h = ReadHorse(ParseFixedField(bytes.data() + at + 11, 10), true);
      const THorse::THorse_Data& d = h.Data();
      std::string s = std::to_string(h.HorseID()) + "|" + h.HorseName() + "|" + d.KanaName + "|" + d.LatinName + "|" +
                      std::to_string(d.BirthDate) + "|" + std::to_string(d.BreederCode) + "|" + h.BreederName() +
                      "|" + d.Area + "|" + std::to_string(d.RaceCount) + "|" + std::to_string(h.RawTrainerCode()) +
                      "|" + std::to_string(h.OwnerCode()) + "|" + std::to_string(h.PastRuns().size());
      for (int i = 0; i < kAncestorCount; ++i) {
        s += "|" + std::to_string(d.Pedigree[static_cast<std::size_t>(i)]) + " " + h.AncestorName(i);
      }
      for (int money : d.PrizeSum) s += "|" + std::to_string(money);
      shown.push_back(s);
    }
  }
  return shown;
}

class DatabaseConversionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CopySampleDatabase(home_.path());
    // A database as an earlier version left it has no marker.
    fs::remove(DatabaseGenerationMarkerPath());
    CreateProcessObjects();
    current_ = Snapshot(data_);
    shown_ = ShownHorses(current_);
  }
  void TearDown() override { DestroyProcessObjects(); }

  // Turns the database into one of the older generation, as an earlier
  // version wrote it.
  void MakeOlder() {
    for (const auto& [relative, bytes] : current_) {
      if (!IsMasterFile(relative)) continue;
      ASSERT_TRUE(WriteFileAtomically(data_ + relative, Narrowed(relative, bytes)));
    }
  }

  // What the program shows once it has forgotten what it read.
  std::vector<std::string> ShownAfresh() {
    DestroyProcessObjects();
    CreateProcessObjects();
    return ShownHorses(current_);
  }

  TTempHome home_;
  TRecordingFrontEnd front_;
  std::string data_ = home_.path() + "DATA/";
  TFiles current_;
  std::vector<std::string> shown_;
};

}  // namespace

TEST_F(DatabaseConversionTest, AnOlderDatabaseIsConvertedOnceAndReadsAsBefore) {
  int masters = 0;
  for (const auto& [relative, bytes] : current_) masters += IsMasterFile(relative);
  ASSERT_GT(masters, 4);
  ASSERT_GT(shown_.size(), 100u);
  MakeOlder();
  // A staging file an earlier version left, in the older generation too.
  std::string staged;
  for (const auto& [relative, bytes] : current_) {
    if (relative.rfind("HN/", 0) == 0) {
      staged = bytes.substr(0, jv::hn::kLength);
      home_.WriteFile("DATA/" + relative + "~", ToOlderGeneration(staged));
      current_[relative + "~"] = staged;
      break;
    }
  }
  ASSERT_FALSE(staged.empty());

  ASSERT_TRUE(ConvertOlderDatabase());
  EXPECT_TRUE(front_.Errors().empty());
  TFiles after = Snapshot(data_);
  ASSERT_EQ(after.erase("JVDATA.VER"), 1u);
  EXPECT_EQ(Differing(after, current_), std::vector<std::string>{}) << "every file as the current generation wrote it";
  EXPECT_EQ(ShownAfresh(), shown_);

  // Converted once: a later file of the older generation is left alone.
  const std::string stray = "BR.DAT~";
  home_.WriteFile("DATA/" + stray, ToOlderGeneration(current_.at("BR.DAT").substr(0, jv::br::kLength)));
  ASSERT_TRUE(ConvertOlderDatabase());
  EXPECT_EQ(home_.ReadFile("DATA/" + stray).size(), static_cast<std::size_t>(jv::br::kOlderLength));
}

// A conversion killed part way leaves some files converted, some not, and
// perhaps a temporary file; a file that cannot be read stops it without the
// marker. The next meet finishes the job.
TEST_F(DatabaseConversionTest, AnInterruptedConversionIsFinishedByTheNext) {
  MakeOlder();
  int n = 0;
  std::string some;
  for (const auto& [relative, bytes] : current_) {
    if (!IsMasterFile(relative) || n++ % 2 != 0) continue;
    ASSERT_TRUE(WriteFileAtomically(data_ + relative, bytes));  // this one was done
    some = relative;
  }
  home_.WriteFile("DATA/" + some + ".tmp4242", current_.at(some).substr(0, 100));  // a temporary file of the kill
  fs::create_directories(data_ + "UM/1999.DAT");  // a file the conversion cannot read

  EXPECT_FALSE(ConvertOlderDatabase());
  ASSERT_EQ(front_.Errors().size(), 1u);
  EXPECT_NE(front_.Errors()[0].find("UM/1999.DAT"), std::string::npos);
  EXPECT_FALSE(fs::exists(DatabaseGenerationMarkerPath()));

  fs::remove(data_ + "UM/1999.DAT");
  EXPECT_TRUE(ConvertOlderDatabase());
  EXPECT_TRUE(fs::exists(DatabaseGenerationMarkerPath()));
  TFiles after = Snapshot(data_);
  after.erase("JVDATA.VER");
  after.erase(some + ".tmp4242");
  EXPECT_EQ(Differing(after, current_), std::vector<std::string>{});
  EXPECT_EQ(ShownAfresh(), shown_);
}
