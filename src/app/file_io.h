// Whole-file reads and crash-safe whole-file writes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Reads the whole file into `data`. False when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& data);

// Writes all `size` bytes to the descriptor, going on after an interrupted
// or partial write. False on an error.
bool WriteAll(int fd, const char* data, std::size_t size);

// Writes `data` to a temporary file in the same folder, flushes it to disk
// and renames it over `path`, so that a crash or a full disk never leaves
// half a file where a whole one was. False (and the old file untouched) when
// any step fails, with errno telling why.
bool WriteFileAtomically(const std::string& path, std::string_view data);

// The names in a folder that end with `suffix` (every name when it is
// empty), "." and ".." left out, sorted; none when the folder cannot be
// read.
std::vector<std::string> FolderEntries(const std::string& folder, std::string_view suffix = {});

// Creates the folder and every missing folder above it. False on failure.
bool CreateFolderChain(const std::string& folder);
