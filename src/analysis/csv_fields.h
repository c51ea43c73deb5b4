// The fields of a line of the analysis files (ANA.CSV, ANA_B.CSV): comma
// separated numbers, each possibly with blanks around it.
#pragma once

#include <string_view>
#include <vector>

// The fields of a line, its line end and outer blanks left off; none for a
// line of blanks.
std::vector<std::string_view> CsvFields(std::string_view line);

// A field as a whole integer, or as a finite number; false (the value
// undefined) when the field is anything else.
bool ParseField(std::string_view field, int& value);
bool ParseField(std::string_view field, double& value);
