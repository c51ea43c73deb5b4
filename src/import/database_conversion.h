// The one-time conversion of a database of the older generation.
//
// Before JV-Data 4.9.0 the masters UM, SK, HN and BR were shorter. A
// database written then (by an earlier version of the program, or copied
// from elsewhere) holds them in that layout; every reader reads the current
// one alone. The first time an import or a front end meets such a data
// folder, every UM, SK, HN and BR record file (and staging file) of the
// older generation is widened record by record (record_generations.h),
// keeping its records' order, so the horse and foal indexes, which point at
// record rows, stay true. Each file goes to a temporary file that is flushed
// and renamed over it, so a kill at any moment leaves it either old or new
// and whole; the marker file "JVDATA.VER" in the data folder is written
// last, after the folders are flushed. Until the marker is there every meet
// runs the conversion again, which finishes what a killed one left: a file
// already in the current generation is left alone.
#pragma once

#include <string>

// The marker that says the data folder holds the current generation.
std::string DatabaseGenerationMarkerPath();

// Converts the data folder when it has no marker (above); nothing happens
// when it is marked or does not exist. The import calls it before and
// after its run, so a data folder it creates is marked too. False when a file could not be
// converted (reported through the file problem report; the marker is not
// written, so the next meet tries again).
bool ConvertOlderDatabase();
