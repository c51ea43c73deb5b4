// Reading a text file a slice at a time gives the same lines, whatever the
// slice, with or without a line end after the last.
#include "app/line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_home.h"

namespace {

TEST(LineReader, LinesAreWholeWhateverTheSlice) {
  TTempHome home;
  // The first text mixes CRLF and LF, has an empty line and no line end after the last; the second
  // ends with a line end, so it has no empty last line.
  for (const std::string text : {"first,1\r\nsecond line,22\n\nlast", "a\nbb\n"}) {
    const std::string path = home.WriteFile("LINES.CSV", text);
    std::vector<std::string> whole;
    // Expected lines split on '\n' only, so the '\r' of a CRLF stays in its line and the reader
    // must hand it on unchanged.
    for (std::size_t from = 0; from < text.size();) {
      const std::size_t end = text.find('\n', from);
      whole.push_back(text.substr(from, end == std::string::npos ? std::string::npos : end - from));
      from = end == std::string::npos ? text.size() : end + 1;
    }
    // Slices of 1 and 3 bytes are shorter than most lines, so lines span several reads; 4096 takes
    // each file in one.
    for (const std::size_t slice : {1u, 3u, 7u, 4096u}) {
      TLineReader reader;
      ASSERT_TRUE(reader.Open(path));
      std::vector<std::string> lines;
      int reads = 0;
      while (reader.Read(slice, [&](std::string_view line) { lines.emplace_back(line); })) ++reads;
      EXPECT_EQ(lines, whole) << slice;
      // Position is the byte offset consumed, equal to the file size once every line is delivered.
      EXPECT_EQ(reader.Position(), static_cast<std::int64_t>(text.size()));
      EXPECT_FALSE(reader.Failed());
      EXPECT_FALSE(reader.Read(slice, [&](std::string_view) { ++reads; }));  // read whole
    }
  }
}

TEST(LineReader, AMissingFileOrAFolderIsNotOpened) {
  TTempHome home;
  TLineReader reader;
  EXPECT_FALSE(reader.Open(home.path() + "MISSING.CSV"));
  // A folder is refused like a missing file.
  EXPECT_FALSE(reader.Open(home.path()));
  // After a failed Open, Read returns false without ever calling the callback.
  EXPECT_FALSE(reader.Read(10, [](std::string_view) { FAIL(); }));
}

}  // namespace
