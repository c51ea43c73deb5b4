// Fuzz target fkeibado: the FKEIBADO predicted-odds log.
//
// The FKEIBADO predicted-odds log: parsed for the date of its first block,
// and every odds value of every race asked for, as the race card asks.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "analysis/fkeibado_log.h"
#include "app/fixed_field.h"
#include "fuzz_support.h"

namespace {

// The date of the first block header ("==ODDS" and the date), 0 without one.
int FirstDate(std::string_view text) {
  std::size_t at = text.find("==ODDS");
  if (at == std::string_view::npos || at + 14 > text.size()) return 0;
  return ParseFixedField(std::string(text.substr(at + 6, 8)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzHome();
  std::string_view text(reinterpret_cast<const char*>(data), size);
  for (TOddsData& odds : ParseFkeibadoLog(text, FirstDate(text))) {
    const std::map<int, TOddsEntry> entries(odds.AllEntries().begin(), odds.AllEntries().end());
    for (const auto& [key, entry] : entries) {
      odds.GetOdds(key / 1000000, key % 1000000, 0);
      odds.GetOdds(key / 1000000, key % 1000000, 1);
    }
    for (int betType = 0; betType < 8; ++betType) odds.GetOdds(betType, 102);
  }
  return 0;
}
