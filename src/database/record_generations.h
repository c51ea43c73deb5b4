// The two generations of the four masters that JV-Data 4.9.0 (2023-08-08)
// made longer: UM 1577 → 1609, SK 178 → 208, HN 245 → 251 and BR 537 → 545
// bytes. Breeding numbers grew from 8 to 10 digits, breeder codes from 6 to
// 8, breeder names (three forms in BR, one in UM) from 70 to 72 bytes;
// every other field keeps its width and order.
//
// The database holds the current generation alone. An older record is
// widened field by field:
// - a number keeps its value: it is right-aligned in the wider field, the
//   new digits on its left "0" (a blank field stays blank), so that a
//   widened breeding number or breeder code reads as the same number and
//   every lookup between widened and stored records (pedigree → HN, HN file
//   number, UM/SK → BR, the rebuild's keys) finds what it found before;
// - a name is followed by blanks: a full-width blank when it ends in a
//   full-width character (JV-Data pads full-width text with full-width
//   blanks), two half-width blanks otherwise.
#pragma once

#include <string>
#include <string_view>

// The record in the current generation: a UM, SK, HN or BR record of its
// older length is widened; any other record comes back as it is.
std::string ToCurrentGeneration(std::string_view record);

// The record in the older generation (the sample world writes it on
// request): a UM, SK, HN or BR record of its current length is narrowed,
// numbers losing their leading digits and names their last bytes (never
// half a character); any other record comes back as it is. Only values that
// the older widths hold survive the round trip.
std::string ToOlderGeneration(std::string_view record);

// Whether a record (or the first record of a file) of the kind named by its
// first two characters and of `length` bytes is in the older generation:
// `length` is the kind's older length and the record ends in CR LF there.
bool IsOlderGeneration(std::string_view record);
