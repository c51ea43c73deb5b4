// Tables on the terminal: the rows of a grid as aligned columns, or as
// tab-separated lines for scripts and spreadsheets.
#pragma once

#include <string>
#include <vector>

// The rows (CP932 cells) as lines ending in "\n": with `tsv`, the cells
// joined by tabs; otherwise every column padded to its widest cell and the
// columns two blanks apart, without trailing blanks. Control characters in
// a cell print as blanks. A Shift-JIS byte is one terminal column (a
// full-width character takes two), so the columns line up as they do in
// the window's fixed-pitch grid.
std::string TableText(const std::vector<std::vector<std::string>>& rows, bool tsv);
