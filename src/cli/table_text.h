// Tables on the terminal: the rows of a grid as aligned columns, or as
// tab-separated lines for scripts and spreadsheets.
#pragma once

#include <string>
#include <vector>

// The rows (CP932 cells) as lines ending in "\n": with `tsv`, the cells
// joined by tabs; otherwise every column padded to its widest cell and the
// columns two blanks apart, without trailing blanks. Control characters in
// a cell print as blanks. Columns are padded by the width the terminal
// shows (DisplayWidth: a full-width character takes two columns, a narrow
// symbol such as "◎" one), so they line up there as in the window's grid.
std::string TableText(const std::vector<std::vector<std::string>>& rows, bool tsv);
