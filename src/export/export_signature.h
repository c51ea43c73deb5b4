// What an export of a meeting day was made from: the size and change time
// of every file its rows come from, folded into a short text. An export
// compares it with the one stored for the day and writes the day again
// only when they differ.
#pragma once

#include <string>
#include <vector>

// A running signature over files and values.
class TExportSignature {
 public:
  // Adds a file (a full path, CP932) by its size and change time; a missing
  // file counts as missing.
  void AddFile(const std::string& path);
  void AddValue(const std::string& value);
  // The signature as 16 hex digits.
  std::string Text() const;

 private:
  unsigned long long hash_ = 1469598103934665603ULL;  // FNV-1a
  void Add(const std::string& bytes);
};

// The signature of the files of a meeting (race, runner and payout files,
// odds and vote files) and of the settings that choose the odds.
TExportSignature MeetingSignature(int fileNumber);
// That signature with the latest-news and KOL files of one date of the
// meeting.
std::string DaySignature(const TExportSignature& meeting, int date);
