/*
 * Bridges the program's Shift-JIS texts and a UTF-8 terminal. Put and Utf8 convert on the way out,
 * and ArgumentText converts command-line text the other way, reporting a name that Shift-JIS
 * cannot hold. DisplayWidth counts a pure ASCII text by its bytes; any other text it converts to
 * UTF-8 and sums the columns of each character from a table of wide code-point ranges. Column and
 * RightColumn cut a text with CutToWidth, which steps over whole Shift-JIS characters so a
 * two-byte character is never split, then pad it to the width with blanks.
 */
#include "cli/cli_text.h"

#include <algorithm>
#include <cstdio>

#include "app/file_system.h"
#include "app/sjis.h"

void Put(const std::string& sjis) { PutSjis(stdout, sjis); }

std::string Utf8(const std::string& sjis) { return SjisToUtf8(sjis); }

bool ArgumentText(const char* command, const std::string& utf8, std::string& sjis) {
  if (PathFromFileSystem(utf8, sjis)) return true;
  std::fprintf(stderr, "mizunara-cli %s: %s\n", command, SjisToUtf8(UnwritableNameText(utf8)).c_str());
  return false;
}

namespace {

// Two columns for Hangul Jamo and syllables, CJK ideographs and kana, compatibility ideographs,
// full-width forms and everything from U+20000 on; any code point outside these ranges counts one
// column.
bool Wide(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
         (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
         (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || c >= 0x20000;
}

// The width of one UTF-8 sequence starting at `p`, and its length.
int CharWidth(const std::string& utf8, std::size_t& i) {
  const unsigned char c = static_cast<unsigned char>(utf8[i]);
  // The sequence length comes from the lead byte: below 0x80 one byte, below 0xE0 two, below 0xF0
  // three, else four. For example, 0xE3 starts a three-byte kana.
  const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
  char32_t code = length == 1 ? c : length == 2 ? c & 0x1F : length == 3 ? c & 0x0F : c & 0x07;
  for (int k = 1; k < length && i + static_cast<std::size_t>(k) < utf8.size(); ++k) {
    code = (code << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
  }
  i += static_cast<std::size_t>(length);
  return Wide(code) ? 2 : 1;
}

// The longest prefix of `sjis` (in bytes) that takes at most `width`
// columns, and the columns it takes.
std::size_t CutToWidth(const std::string& sjis, int width, int& taken) {
  taken = 0;
  std::size_t i = 0;
  while (i < sjis.size()) {
    // A lead byte that is the last byte of the string is taken alone, so the loop still advances
    // on a cut-off pair.
    const std::size_t bytes = IsSjisLeadByte(static_cast<unsigned char>(sjis[i])) && i + 1 < sjis.size() ? 2 : 1;
    const int w = DisplayWidth(sjis.substr(i, bytes));
    if (taken + w > width) break;
    taken += w;
    i += bytes;
  }
  return i;
}

}  // namespace

int DisplayWidth(const std::string& sjis) {
  if (std::all_of(sjis.begin(), sjis.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    return static_cast<int>(sjis.size());
  }
  const std::string utf8 = SjisToUtf8(sjis);
  int width = 0;
  for (std::size_t i = 0; i < utf8.size();) width += CharWidth(utf8, i);
  return width;
}

std::string Column(const std::string& text, int width) {
  int taken = 0;
  const std::size_t cut = CutToWidth(text, width, taken);
  // CutToWidth stops before it passes `width`, so for a width of zero or more the padding is width
  // - taken. For example, "◎" in a 3-column field takes one column and gets two blanks.
  return text.substr(0, cut) + std::string(static_cast<std::size_t>(width - taken), ' ');
}

std::string RightColumn(const std::string& text, int width) {
  int taken = 0;
  const std::size_t cut = CutToWidth(text, width, taken);
  return std::string(static_cast<std::size_t>(width - taken), ' ') + text.substr(0, cut);
}
