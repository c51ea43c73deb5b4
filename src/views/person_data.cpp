#include "views/person_data.h"

#include "app/format_text.h"
#include "app/sjis.h"

std::string PersonDataCaption(int kind) {
  switch (kind) {
    case kJockeyMaster: return SJ("騎手");
    case kTrainerMaster: return SJ("調教師");
    case kBreederMaster: return SJ("生産者");
    case kOwnerMaster: return SJ("馬主");
    default: return "";
  }
}

// Counts run in the order place 0, places 1 to 5 after dashes, then place -1 after a slash, each
// five columns wide.
std::string PersonCountLine(const std::string& label, const TPersonMasterData& person, int block, int surface) {
  std::string text = label + Format(" %5d", person.Count(block, surface, 0));
  for (int place = 1; place < 6; ++place) AppendFormat(text, "-%5d", person.Count(block, surface, place));
  AppendFormat(text, "/%5d", person.Count(block, surface, -1));
  return text;
}

std::array<std::string, 5> PersonDataLines(const TPersonMasterData& person) {
  std::array<std::string, 5> lines;
  lines[0] = Format(SJ("%s（%s）").c_str(), person.Name.c_str(), person.KanaName.c_str());
  if (person.Kind == kJockeyMaster || person.Kind == kTrainerMaster) {
    const std::string flat = SJ("平地  "), jump = SJ("障害  ");
    lines[1] = PersonCountLine(flat, person, 2, 0) + PersonCountLine("  " + jump, person, 2, 1);
    // With a four-digit year, 6 bytes of year and 年 plus 44 spaces put the second year at byte 50.
    // That is where the lower lines' second label starts: a 48-byte first half, then two spaces.
    lines[2] = Format(SJ("%d年%44s%d年").c_str(), person.Year(0), "", person.Year(1));
    lines[3] = PersonCountLine(flat, person, 0, 0) + PersonCountLine("  " + flat, person, 1, 0);
    lines[4] = PersonCountLine(jump, person, 0, 1) + PersonCountLine("  " + jump, person, 1, 1);
  } else if (person.Kind == kBreederMaster || person.Kind == kOwnerMaster) {
    lines[1] = person.Kind == kBreederMaster ? person.Address : person.Colours;
    lines[2] = PersonCountLine(SJ("累計  "), person, 2, 0);
    // Breeders and owners get only the career and this year's flat counts, so lines[4] stays
    // empty.
    lines[3] = PersonCountLine(Format(SJ("%4d年").c_str(), person.Year(0)), person, 0, 0);
  }
  return lines;
}
