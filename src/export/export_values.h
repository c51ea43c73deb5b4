// How the SQL export turns the program's values into column values: text
// to UTF-8 without its padding, "none" to NULL, tenths to decimals.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/sjis.h"

namespace sql_value {

// UTF-8 of CP932 text without the blanks (half-width and "　") at its
// ends; NULL for an empty text.
inline std::optional<std::string> Text(std::string_view sjis) {
  // Half-width blanks first: a blank byte is never part of a two-byte
  // character, and most fields are ASCII or empty.
  while (!sjis.empty() && sjis.back() == ' ') sjis.remove_suffix(1);
  while (!sjis.empty() && sjis.front() == ' ') sjis.remove_prefix(1);
  if (sjis.empty()) return std::nullopt;
  bool ascii = true;
  for (char c : sjis) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (ascii) return std::string(sjis);
  std::string text = SjisToUtf8(sjis);
  constexpr std::string_view kWideBlank = "　";  // the full-width blank, UTF-8
  std::string_view view = text;
  for (;;) {
    if (view.starts_with(' ')) {
      view.remove_prefix(1);
    } else if (view.starts_with(kWideBlank)) {
      view.remove_prefix(kWideBlank.size());
    } else if (view.ends_with(' ')) {
      view.remove_suffix(1);
    } else if (view.ends_with(kWideBlank)) {
      view.remove_suffix(kWideBlank.size());
    } else {
      break;
    }
  }
  if (view.empty()) return std::nullopt;
  return std::string(view);
}

// A count, code or number that is unknown when 0 or below.
inline std::optional<std::int64_t> Positive(std::int64_t value) {
  return value > 0 ? std::optional<std::int64_t>(value) : std::nullopt;
}

// Tenths (of a second, of a kilogram, of odds) as a decimal; NULL when 0
// or below.
inline std::optional<double> Tenths(std::int64_t tenths) {
  return tenths > 0 ? std::optional<double>(static_cast<double>(tenths) / 10.0) : std::nullopt;
}

// A real that is unknown when 0 or below.
inline std::optional<double> PositiveReal(double value) {
  return value > 0 ? std::optional<double>(value) : std::nullopt;
}

}  // namespace sql_value
