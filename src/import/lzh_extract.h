// Extracting an LZH archive into its own folder (libarchive: methods -lh0-
// to -lh7-, header levels 0 to 2).
//
// The archive is checked whole before anything is written: a member whose
// name is absolute or climbs out with "..", a link, a device or any other
// entry that is not a plain file or a folder refuses the archive, and so
// does an archive that cannot be read. Members are written as the archiver's
// extract command "e" writes them: under their own names without the
// folders they were stored in, into the archive's folder and nowhere else.
// Each member is written to a temporary file there first; only when every
// member has been read whole (its CRC checked) are they renamed into place,
// so a refused or damaged archive leaves the folder as it was.
#pragma once

#include <string>
#include <vector>

struct TLzhExtraction {
  bool ok = false;
  // When not ok: why, CP932 (the member's name where one is to blame).
  std::string problem;
  // The names written into the folder, in archive order.
  std::vector<std::string> files;
};

// Extracts the archive at `archivePath` into `folder` (ending with "/"),
// which should be the archive's own folder.
TLzhExtraction ExtractLzh(const std::string& archivePath, const std::string& folder);
