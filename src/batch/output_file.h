// What the prediction writers share: the output folders of section
// "OutPut", formatted text built in memory, and writing it to a file whose
// folders are created on the way.
#pragma once

#include <string>
#include <string_view>

#include "app/format_text.h"

// The folder stored under `key` in section "OutPut" (it should end with
// "/"). An empty one is the first-run default, the program folder +
// "TEXT/", and one that is no absolute path lies in the program folder: a
// batch writes nowhere else, whatever the current folder, also when the
// settings file could not be written.
std::string OutputFolder(const char* key);

// Creates an output folder (and those above it) and tries a file in it.
// False when either fails; the problem is shown as for WriteOutputFile.
bool PrepareOutputFolder(const std::string& folder);

// The problems of one batch run's files: the first folder or file that
// fails is shown as an error message with its path and the reason, later
// ones are not (a run of a year would show one a day). Begin starts a run.
void BeginOutputProblems();
bool OutputProblemsSeen();

// `count` copies of `c`.
inline std::string Repeat(char c, int count) { return std::string(count > 0 ? static_cast<std::size_t>(count) : 0, c); }

// Writes `text` to `path`, in place of the file or appended to it,
// creating the folders of the path first. A file written in place is
// written whole or not at all (a temporary file renamed over it). Lines
// are appended whole: when the file does not end with a line end (a write
// cut off by a kill), it is cut back to its last whole line first. False
// when a folder cannot be created or the file cannot be written; the first
// such problem of a run is shown (BeginOutputProblems).
bool WriteOutputFile(const std::string& path, std::string_view text, bool append);
