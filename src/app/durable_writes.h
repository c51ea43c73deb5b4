// Many files rewritten together with one flush.
//
// Each file is written to a temporary file in its folder
// ("<name>.tmp<process id>", without a flush of its own); Commit then makes
// all of them durable with one flush of the file system, renames each over
// its file and flushes every folder touched, so that the renames last too.
// A crash or kill at any moment leaves each file old or new and whole; the
// temporaries of a run that never committed are deleted by the next import
// (interrupted_run.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

class TDurableWrites {
 public:
  TDurableWrites() = default;
  ~TDurableWrites();  // what was not committed is thrown away
  TDurableWrites(const TDurableWrites&) = delete;
  TDurableWrites& operator=(const TDurableWrites&) = delete;

  // Writes the temporary file of `path`, creating its folders. False, with
  // errno telling why, when it cannot be written.
  bool Write(const std::string& path, std::string_view data);

  // Makes the temporary file of `path` a second name of the file `source`
  // (a hard link), for a new file whose bytes are those of `source` as they
  // stand: nothing is copied. False, with errno telling why, when the file
  // system cannot link them; the caller then writes the bytes instead.
  bool Link(const std::string& path, const std::string& source);

  // The flush, the renames and the folders' flush. False, with `failed` the
  // path whose temporary could not be renamed and errno telling why, after
  // a failure; the files renamed before it stay renamed.
  bool Commit(std::string& failed);

  // The paths written since the last commit, in order.
  const std::vector<std::string>& Paths() const { return paths_; }

 private:
  std::vector<std::string> paths_;
  std::vector<std::string> temps_;
};
