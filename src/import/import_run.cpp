#include "import/import_run.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <set>

#include "analysis/odds_list.h"
#include "app/data_folder_lock.h"
#include "app/program_folder.h"
#include "app/settings.h"
#include "app/settings_keys.h"
#include "app/sjis.h"
#include "app/version.h"
#include "database/key_listing.h"
#include "import/database_conversion.h"
#include "import/interrupted_run.h"
#include "import/jvlink_errors.h"
#include "import/record_kinds.h"
#include "import/staging.h"
#include "import/stale_news.h"

namespace {

constexpr int kDownloadBar = 0;  // downloads, or the keys of a quick-news fetch
constexpr int kFileBar = 1;      // files read, then files rebuilt

// The data spec of a mode's data selection (units digit).
const char* DataSpec(int selection) {
  switch (selection) {
    case 0:
    case 1: return "TOKURACEDIFFBLODSLOPYSCH";
    case 2: return "TOKURACEDIFF";
    case 3: return "TOKURACEYSCH";
    case 4: return "DIFF";
    case 5: return "BLOD";
    case 6: return "SLOP";
    default: return "";
  }
}

// Kinds converted in every run, and the news kinds of a quick-news fetch.
bool IsConvertedKind(const std::string& id, bool quickNews) {
  const TRecordKind* kind = FindRecordKind(id);
  if (kind == nullptr) return false;
  return kind->convertedIn == TConvertedIn::kAllRuns ||
         (quickNews && kind->convertedIn == TConvertedIn::kQuickNewsOnly);
}

// A rewritten odds or vote file makes the odds list read it again.
void ClearListedOdds(int source) {
  if (_OddsList != nullptr) _OddsList->ClearOdds(source);
}

}  // namespace

std::string ImportSoftwareId() { return "SQ120345/SR678901/umaya204/" + VersionText(); }

TImportRun::TImportRun(TJVLink& jvlink, TRunView& view, int mode) : jvlink_(jvlink), view_(view), mode_(mode) {
  state_.clearOdds = ClearListedOdds;
}

TImportRun::TImportRun(TJVLink& jvlink, TRunView& view, std::vector<TRaceID> races)
    : jvlink_(jvlink), view_(view), mode_(30), races_(std::move(races)) {
  state_.clearOdds = ClearListedOdds;
}

std::string TImportRun::Caption() const {
  switch (mode_ / 10) {
    case 1: return SJ("セットアップ");
    case 2: return SJ("更新");
    case 3: return SJ("速報データ");
    default: return std::string();
  }
}

void TImportRun::Report(int code, const std::string& file) {
  std::string message = JVLinkErrorMessage(code);
  if (message.empty()) return;  // codes without a text are not reported
  // A bad file is named, for the user to find it in the feed.
  if (!file.empty()) message += "\n\n" + SJ("ファイル：") + file;
  FrontEnd().ShowError(message);
  view_.Cancel();
}

bool TImportRun::Run() {
  if (Caption().empty()) return false;
  if ((mode_ / 10 == 1 && (mode_ % 10 < 1 || mode_ % 10 > 6)) || (mode_ / 10 == 2 && mode_ != 20)) return false;
  // A database of the older generation is converted before anything is
  // added to it; when a file cannot be converted (reported), nothing is.
  // One job at a time in the data folder.
  TDataFolderLock lock;
  if (!lock.Acquire(Caption())) {
    view_.Cancel();
    return true;
  }
  if (!ConvertOlderDatabase()) return true;
  // What a stopped run left half-done is put right before anything is read.
  TidyAfterInterruptedRun();
  int init = jvlink_.JVInit(ImportSoftwareId());
  if (init < 0) {
    Report(init);
    return true;
  }
  readSize_ = kJVReadSize;
  TStaging staging;
  staging_ = &staging;
  if (mode_ / 10 > 2) {
    QuickNews();
  } else {
    SetupOrUpdate();
  }
  staging.Close();
  staging_ = nullptr;
  DeleteStaleNews(state_.finalResultsDate);
  // A data folder this run created holds the current generation: marked.
  ConvertOlderDatabase();
  return true;
}

void TImportRun::SetupOrUpdate() {
  std::string spec = DataSpec(mode_ % 10);
  std::string fromTime = "00000000000000";
  if (mode_ == 11) {
    fromTime = ReadString(ini::kJvLink, ini::kFirstFileTimeStamp, ini::kFirstFileTimeStampDefault);
  } else if (mode_ == 12) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    fromTime = std::to_string(local.tm_year + 1900 - 3) + "0000000000";
  } else if (mode_ == 20) {
    fromTime = ReadString(ini::kJvLink, ini::kLastFileTimeStamp, "");
    if (fromTime.empty()) {
      FrontEnd().ShowError(SJ("セットアップが完了していません"));
      return;
    }
  }
  int readCount = 0, downloadCount = 0;
  std::string lastFileTimestamp;
  int open = jvlink_.JVOpen(spec, fromTime, mode_ / 10 == 1 ? 3 : 1, readCount, downloadCount, lastFileTimestamp);
  if (open == -1) {
    jvlink_.JVClose();
    FrontEnd().ShowInformation(SJ("更新データ無し"));
    return;
  }
  if (open == -2) {
    jvlink_.JVClose();
    return;
  }
  if (open < 0) {
    Report(open);
    jvlink_.JVClose();
    return;
  }
  readCount_ = readCount;
  if (downloadCount > 0) {
    view_.SetProgress(kDownloadBar, 0, downloadCount);
    int shown = 0;
    for (;;) {
      FrontEnd().ProcessPending();
      int status = jvlink_.JVStatus();
      if (status < 0) Report(status);
      if (view_.Cancelled()) {
        jvlink_.JVClose();
        FrontEnd().ShowInformation(SJ("セットアップ中止"));
        return;
      }
      if (status > shown) {
        shown = status;
        view_.SetProgress(kDownloadBar, shown, downloadCount);
        char text[64];
        std::snprintf(text, sizeof text, SJ("ダウンロード中（%d/%d）").c_str(), status, downloadCount);
        view_.SetStatus(0, text);
      }
      if (status == downloadCount) break;
    }
  }
  view_.SetProgress(kDownloadBar, downloadCount, downloadCount);
  ReadLoop();
  // Merge whatever was staged, also after a cancel.
  if (!staging_->Close()) view_.Cancel();
  state_.collectIndexEntries = true;
  RebuildDatabase(state_, view_);
  RebuildIndexes(state_, view_);
  if (view_.Cancelled()) {
    view_.SetStatus(0, SJ("セットアップ中止"));
  } else {
    view_.SetStatus(0, SJ("セットアップ終了"));
    if (mode_ == 11 || mode_ == 12) {
      WriteString(ini::kJvLink, ini::kCurrentFileTimeStamp, "");
      WriteString(ini::kJvLink, ini::kCurrentFileNames, "");
      WriteString(ini::kJvLink, ini::kLastFileTimeStamp, lastFileTimestamp);
    } else if (mode_ == 20) {
      WriteString(ini::kJvLink, ini::kLastFileTimeStamp, lastFileTimestamp);
    }
  }
  int close = jvlink_.JVClose();
  if (close < 0) Report(close);
  FrontEnd().ShowInformation(SJ("セットアップ終了"));
}

void TImportRun::QuickNews() {
  int keys = static_cast<int>(races_.size()) + 3;
  int done = 0;
  view_.SetProgress(kDownloadBar, 0, keys);
  for (int code : {11, 12, 14, 30}) {
    char spec[8];
    std::snprintf(spec, sizeof spec, "0B%02d", code);
    std::set<std::string> keySet;
    for (const TRaceID& race : races_) {
      char key[40];
      if (code >= 30) {
        keySet.insert(race.RaceKey());
      } else {
        std::snprintf(key, sizeof key, "%8d", race.DateNumber());
        keySet.insert(key);
      }
    }
    for (const std::string& key : keySet) {
      FrontEnd().ProcessPending();
      int open = jvlink_.JVRTOpen(spec, key);
      if (open == jvcode::kClosedQuietly) {
        // The component has said why (a feed folder that is not there):
        // the other keys would only say it again.
        view_.Cancel();
        break;
      }
      if (open == -1) {
        jvlink_.JVClose();
      } else if (open < 0) {
        Report(open);
        jvlink_.JVClose();
      }
      if (open != -1) {
        if (view_.Cancelled()) break;
        readCount_ = 1;
        ReadLoop();
        int close = jvlink_.JVClose();
        if (close < 0) Report(close);
      }
      view_.SetProgress(kDownloadBar, ++done, keys);
    }
    if (view_.Cancelled()) break;
  }
  readCount_ = 0;
  state_.collectIndexEntries = false;
  if (!staging_->Close()) view_.Cancel();
  RebuildDatabase(state_, view_);
  view_.SetStatus(0, view_.Cancelled() ? SJ("ダウンロード中止") : SJ("ダウンロード終了"));
}

void TImportRun::ReadLoop() {
  view_.SetProgress(kFileBar, 0, readCount_);
  files_ = 0;
  // The skip phase of a full setup: files up to the resume point are passed over.
  if (mode_ == 11) {
    resume_ = ReadString(ini::kJvLink, ini::kCurrentFileTimeStamp, "");
    resumeNames_ = ReadString(ini::kJvLink, ini::kCurrentFileNames, "");
  }
  int counter = 0;
  for (;;) {
    view_.SetProgress(kFileBar, counter, readCount_);
    FrontEnd().ProcessPending();
    if (view_.Cancelled()) return;
    result_ = jvlink_.JVRead(buffer_, readSize_, fileName_);
    if (mode_ != 11 || result_ <= 0) break;
    if (!AlreadyRead(jvlink_.CurrentFileTimestamp(), fileName_)) break;
    view_.SetStatus(0, SJ("スキップ（") + fileName_ + SJ("）"));
    jvlink_.JVSkip();
    counter = ++files_;
  }
  for (;;) {
    while (result_ > 0 && !view_.Cancelled()) {
      view_.SetStatus(0, SJ("インポート（") + fileName_ + SJ("）"));
      std::string id = buffer_.substr(0, 2);
      if (IsConvertedKind(id, mode_ == 30)) {
        result_ = Convert();
      } else {
        jvlink_.JVSkip();
        result_ = -1;
      }
    }
    if (result_ <= -2) {
      if (result_ == -402 || result_ == -403) {
        int code = result_;
        Report(code, fileName_);
        int deleted = jvlink_.JVFiledelete(fileName_);
        if (deleted < 0) Report(deleted);
      } else {
        Report(result_);
      }
    }
    if (view_.Cancelled() || result_ == 0) return;
    if (result_ == -1 && mode_ / 10 <= 2) {
      // The file's records are in their staging files before it counts as read.
      if (!staging_->Flush()) view_.Cancel();
      if (mode_ == 11 && !view_.Cancelled()) KeepResumePoint(jvlink_.CurrentFileTimestamp(), fileName_);
      view_.SetProgress(kFileBar, ++files_, readCount_);
    }
    FrontEnd().ProcessPending();
    result_ = jvlink_.JVRead(buffer_, readSize_, fileName_);
  }
}

int TImportRun::Convert() {
  const std::string id = buffer_.substr(0, 2);
  int last = 1;
  for (;;) {
    if (!staging_->Append(buffer_)) {
      // The staging file cannot take the record (already reported): the
      // run ends as cancelled rather than retrying it for ever.
      view_.Cancel();
      return last;
    }
    ++converted_[id];
    FrontEnd().ProcessPending();
    if (view_.Cancelled()) return last;
    buffer_.clear();
    last = jvlink_.JVRead(buffer_, readSize_, fileName_);
    if (last <= 0) return last;
    if (buffer_.compare(0, 2, id) != 0) return last;
  }
}


// The resume point of a full setup is the timestamp of the last file read
// to its end together with the names of the files of that timestamp read
// so far: files may share a timestamp, and a stop between two of them must
// not pass over the second. Without names (a point kept before they were
// kept) every file of the timestamp counts as read.
bool TImportRun::AlreadyRead(const std::string& timestamp, const std::string& name) const {
  if (timestamp != resume_) return timestamp < resume_;
  if (resumeNames_.empty()) return true;
  std::size_t at = 0;
  while (at <= resumeNames_.size()) {
    std::size_t end = resumeNames_.find(',', at);
    if (end == std::string::npos) end = resumeNames_.size();
    if (resumeNames_.compare(at, end - at, name) == 0) return true;
    at = end + 1;
  }
  return false;
}

void TImportRun::KeepResumePoint(const std::string& timestamp, const std::string& name) {
  if (timestamp == resume_ && !resumeNames_.empty()) {
    resumeNames_ += "," + name;
  } else {
    resumeNames_ = name;
  }
  resume_ = timestamp;
  // Both in one replacement of the settings file: a stop leaves the old
  // point or the new one, never the names of one with the other's time.
  WriteStrings(ini::kJvLink, {{ini::kCurrentFileNames, resumeNames_}, {ini::kCurrentFileTimeStamp, resume_}});
}
