// Files rewritten together: old until the commit, new and whole after it,
// nothing left over either way.
#include "app/durable_writes.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_home.h"

namespace {

// Lists every regular file under the folder, recursively, as paths relative to it and sorted, so
// the comparisons below do not depend on directory iteration order; folders themselves are not
// listed.
std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
    if (e.is_regular_file()) names.push_back(std::filesystem::relative(e.path(), folder).string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST(DurableWrites, OldUntilTheCommitThenAllNew) {
  TTempHome home;
  home.WriteFile("DATA/RA/1.DAT", "old");
  {
    TDurableWrites writes;
    ASSERT_TRUE(writes.Write(home.path() + "DATA/RA/1.DAT", "new one"));
    ASSERT_TRUE(writes.Write(home.path() + "DATA/SE/2.DAT", "new two"));  // its folder made
    EXPECT_EQ(home.ReadFile("DATA/RA/1.DAT"), "old");
    // Three files: the untouched old RA/1.DAT plus one temporary for each Write, all sitting
    // beside their targets until the commit.
    EXPECT_EQ(Names(home.path() + "DATA").size(), 3u) << "two temporaries beside the old file";
    std::string failed;
    ASSERT_TRUE(writes.Commit(failed));
    // A successful Commit leaves no paths pending, so the destructor at the end of this scope has
    // nothing to remove.
    EXPECT_TRUE(writes.Paths().empty());
  }
  EXPECT_EQ(home.ReadFile("DATA/RA/1.DAT"), "new one");
  EXPECT_EQ(home.ReadFile("DATA/SE/2.DAT"), "new two");
  EXPECT_EQ(Names(home.path() + "DATA"), (std::vector<std::string>{"RA/1.DAT", "SE/2.DAT"}));

  {
    // Destroyed without a Commit, it removes its temporary and leaves the committed content in
    // place.
    TDurableWrites abandoned;  // a rebuild that stopped before its commit
    ASSERT_TRUE(abandoned.Write(home.path() + "DATA/RA/1.DAT", "never"));
  }
  EXPECT_EQ(home.ReadFile("DATA/RA/1.DAT"), "new one");
  EXPECT_EQ(Names(home.path() + "DATA"), (std::vector<std::string>{"RA/1.DAT", "SE/2.DAT"}));

  // A rename that fails names its file; nothing is left behind.
  TDurableWrites blocked;
  // A folder with an entry inside stands at the target name, so the Write of the temporary
  // succeeds but renaming it onto X.DAT fails.
  std::filesystem::create_directories(home.path() + "DATA/X.DAT/inside");
  ASSERT_TRUE(blocked.Write(home.path() + "DATA/X.DAT", "data"));
  std::string failed;
  EXPECT_FALSE(blocked.Commit(failed));
  // The reported name is the target path, not the temporary's; the sorted listing shows the
  // temporary was removed.
  EXPECT_EQ(failed, home.path() + "DATA/X.DAT");
  EXPECT_EQ(Names(home.path() + "DATA"), (std::vector<std::string>{"RA/1.DAT", "SE/2.DAT"}));
}

TEST(DurableWrites, ALinkedFileArrivesWithTheOthersAndKeepsItsSource) {
  TTempHome home;
  home.WriteFile("DATA/O6/1.DAT~", "staged");
  TDurableWrites writes;
  ASSERT_TRUE(writes.Link(home.path() + "DATA/O6/1.DAT", home.path() + "DATA/O6/1.DAT~"));
  EXPECT_FALSE(std::filesystem::exists(home.path() + "DATA/O6/1.DAT")) << "not before the commit";
  // Link refuses at once when its source file does not exist, rather than failing later at the
  // commit.
  EXPECT_FALSE(writes.Link(home.path() + "DATA/O6/2.DAT", home.path() + "DATA/O6/2.DAT~")) << "no source";
  std::string failed;
  ASSERT_TRUE(writes.Commit(failed));
  EXPECT_EQ(home.ReadFile("DATA/O6/1.DAT"), "staged");
  // The source is still present after the commit, so the target is a link to it rather than a
  // moved file.
  EXPECT_EQ(Names(home.path() + "DATA"), (std::vector<std::string>{"O6/1.DAT", "O6/1.DAT~"}));
}
