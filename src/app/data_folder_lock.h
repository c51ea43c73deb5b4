// One job at a time changes the data folder.
//
// The import, the maintenance, the batch prediction and the KOL import
// each hold this lock while they run, whichever front end started them. It
// is an advisory lock (flock) on the file "LOCK" of the data folder, which
// also names the job holding it and its process: a second job is refused
// at once with a message naming the first. The system drops the lock when
// its process ends, however it ends, so the lock of a killed job is simply
// taken over.
#pragma once

#include <string>

class TDataFolderLock {
 public:
  TDataFolderLock() = default;
  ~TDataFolderLock();
  TDataFolderLock(const TDataFolderLock&) = delete;
  TDataFolderLock& operator=(const TDataFolderLock&) = delete;

  // Takes the lock for the job named `job` (CP932, the name of its window:
  // "セットアップ", "再構築", ...). False when another job holds it, after
  // the error message "<job>が実行中です（プロセス <pid>）。終了してから実行
  // してください。" naming that one; also false, after a file problem
  // report, when the lock file cannot be made.
  bool Acquire(const std::string& job);

  // Lets the lock go (the destructor does it too).
  void Release();

 private:
  int fd_ = -1;
};
