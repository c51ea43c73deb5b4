// mizunara-cli person: a jockey, trainer, breeder or owner as the person
// window shows it.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/cli_text.h"
#include "cli/command.h"
#include "database/person_master_data.h"
#include "views/person_data.h"

int RunPerson(const std::vector<std::string>& args) {
  static const char* const kinds[] = {"--jockey", "--trainer", "--breeder", "--owner"};
  int kind = 0;
  // `kind` is the 1-based position of the first argument in `kinds`; 0 means it matched none of
  // them.
  for (int i = 0; i < 4; ++i) {
    if (!args.empty() && args[0] == kinds[i]) kind = i + 1;
  }
  // The code is held to at most 8 digits, so `atoi` gets at most 99999999, which fits an int.
  if (kind == 0 || args.size() != 2 || args[1].empty() || args[1].size() > 8 ||
      args[1].find_first_not_of("0123456789") != std::string::npos) {
    return UsageError("person takes --jockey, --trainer, --breeder or --owner and a numeric code");
  }
  const TPersonMasterData person = LookUpPersonMaster(kind, std::atoi(args[1].c_str()));
  // A `Kind` of 0 or less in the looked-up record is taken as "not found".
  if (person.Kind <= 0) {
    // The `+ 2` skips the leading "--", so "--owner" prints as "owner".
    std::fprintf(stderr, "mizunara-cli person: no %s %s in the database\n", args[0].c_str() + 2, args[1].c_str());
    return 1;
  }
  Put(PersonDataCaption(person.Kind) + "\n");
  for (const std::string& line : PersonDataLines(person)) Put(line + "\n");
  return 0;
}
