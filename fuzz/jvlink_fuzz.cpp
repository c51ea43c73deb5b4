// Fuzz target jvlink: one feed file through the local JV-Link (JVOpen, JVRead, JVRTOpen).
//
// The local JV-Link reading a feed file: the input is one stored-data file
// (FEED/RACE/<timestamp>.jvd), opened, downloaded and read through JVOpen,
// JVStatus and JVRead to its end, then the same bytes as a real-time file
// (FEED/0B12/<key>.jvd) through JVRTOpen and JVRead.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "import/jvlink_settings.h"
#include "import/local_jvlink.h"

namespace {

// Reads until the end of the last file; a bounded number of calls, since
// every call either moves on or ends.
void ReadToEnd(TLocalJVLink& link) {
  std::string buffer, name;
  for (int calls = 0; calls < 200000; ++calls) {
    int size = kJVReadSize;
    const int result = link.JVRead(buffer, size, name);
    if (result == 0) break;
    if (result < -1 && result != -402 && result != -403) break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ResetFuzzHome();
  std::string_view input(reinterpret_cast<const char*>(data), size);
  WriteJVLinkSetting(jvlink_ini::kServiceKey, "FUZZ");
  WriteHomeFile("JVFEED/RACE/20240105120000.jvd", input);
  WriteHomeFile("JVFEED/0B12/2024010506010101.jvd", input);

  TLocalJVLink link;
  if (link.JVInit("FUZZ") != 0) return 0;
  int readCount = 0, downloadCount = 0;
  std::string last;
  if (link.JVOpen("RACE", "20000101000000", 1, readCount, downloadCount, last) == 0) {
    for (int calls = 0; calls < 100 && link.JVStatus() < downloadCount; ++calls) {
    }
    ReadToEnd(link);
  }
  link.JVClose();
  if (link.JVRTOpen("0B12", "2024010506010101") == 0) ReadToEnd(link);
  link.JVClose();
  return 0;
}
