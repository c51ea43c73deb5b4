// The person window without its widgets: the caption and the five lines
// of a jockey's, trainer's, breeder's or owner's career summary, CP932.
#pragma once

#include <array>
#include <string>

#include "database/person_master_data.h"

// "騎手", "調教師", "生産者" or "馬主" by kind; "" for any other kind.
std::string PersonDataCaption(int kind);

// A label, then the 1st to 5th places, the runs out of the first five and
// the sum of the six, of one block (0 this year, 1 last year, 2 career)
// and surface (0 flat, 1 jump).
std::string PersonCountLine(const std::string& label, const TPersonMasterData& person, int block, int surface);

// The five lines, top to bottom: the names; then for a jockey or a
// trainer the career line, the year headings and the flat and jump lines
// of this year beside last year's; for a breeder or an owner the region or
// racing colours, the career flat line, this year's flat line and an empty
// line.
std::array<std::string, 5> PersonDataLines(const TPersonMasterData& person);
