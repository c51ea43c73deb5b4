// What a run stopped at any moment (a kill, a power cut, a full disk) leaves
// in the data folder, put right before the next import reads anything.
//
// - Temporary files of writes that never reached their rename
//   ("<name>.tmp<process id>", the process gone) are deleted.
// - A staging file that is a second name of its record file (a rebuild
//   stopped between putting the file in place and deleting the staging
//   name) is merged already: the staging name is deleted, so that nothing
//   appended to it can reach the record file.
// - A staging file ("*.DAT~") or a race or runner index staging file
//   ("RA/*.IDX~", "SE/*.IDX~") that ends inside a record is cut back to its
//   last whole record; the records lost that way are those of the file the
//   stopped run was reading, which the resumed run reads again. Each cut is
//   shown as an information message naming the file and both sizes.
#pragma once

#include <string>

// Deletes the leftover temporaries of the folder and of its folders one
// level below. Returns how many were deleted.
int RemoveLeftoverTemporaries(const std::string& folder);

// Cuts every staging file of the data folder back to its last whole record
// and says so. Returns how many files were cut.
int TrimCutStagingFiles();

// Deletes the staging names of record files that the rebuild put in place
// as they stood. Returns how many were deleted.
int RemoveMergedStagingFiles();

// All three, on the data folder.
void TidyAfterInterruptedRun();
