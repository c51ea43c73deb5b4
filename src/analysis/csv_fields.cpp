/*
 * Splits a line at commas into views of that line, then reads each field as an int or as a finite
 * double. Trim drops leading blanks and tabs, and trailing blanks, tabs and line ends. Parse trims
 * each field again, takes one leading '+', and succeeds only when from_chars uses the whole text.
 */
#include "analysis/csv_fields.h"

#include <charconv>
#include <cmath>

namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n')) {
    text.remove_suffix(1);
  }
  return text;
}

template <typename T>
bool Parse(std::string_view text, T& value) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::vector<std::string_view> CsvFields(std::string_view line) {
  line = Trim(line);
  std::vector<std::string_view> fields;
  if (line.empty()) return fields;
  // Fields are not trimmed here: "1,,2" gives "1", an empty field and "2", and a trailing comma
  // gives an empty last field.
  for (std::size_t from = 0;;) {
    const std::size_t comma = line.find(',', from);
    fields.push_back(line.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from));
    if (comma == std::string_view::npos) return fields;
    from = comma + 1;
  }
}

bool ParseField(std::string_view field, int& value) { return Parse(field, value); }

bool ParseField(std::string_view field, double& value) { return Parse(field, value) && std::isfinite(value); }
