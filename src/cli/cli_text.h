// Text helpers of the command line's listings: Shift-JIS texts go to the
// terminal as UTF-8, and columns line up by the width the terminal shows.
#pragma once

#include <string>

#include "app/format_text.h"

// Writes a Shift-JIS text to stdout (as UTF-8).
void Put(const std::string& sjis);

// A Shift-JIS text (a path, a message) as UTF-8 for printf.
std::string Utf8(const std::string& sjis);

// A path or text given on the command line (UTF-8) as the program's
// Shift-JIS text. False, with the reason on stderr after "mizunara-cli
// <command>: ", when Shift-JIS cannot write one of its characters (the
// program could not name that folder or file again).
bool ArgumentText(const char* command, const std::string& utf8, std::string& sjis);

// The columns a Shift-JIS text takes on a terminal: two for a wide
// character (kanji, kana, full-width forms), one for the others, also for
// the two-byte symbols that terminals show narrow (○◎▲△☆, →, ①, Greek).
int DisplayWidth(const std::string& sjis);

// `text` cut to `width` columns on a character boundary and padded with
// blanks to it, on the right or (RightColumn) on the left.
std::string Column(const std::string& text, int width);
std::string RightColumn(const std::string& text, int width);
