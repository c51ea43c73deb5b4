/*
 * Reads and edits a text file of bracketed section lines and key=value lines, and keeps its lines
 * in memory between calls. Every TPrivateProfile method forwards to the hidden TFile. TFile's
 * lookup and write methods first call Refresh, which compares the file's stat identity with the
 * recorded one and reads and splits the file again only when they differ. Lookups scan the cached
 * lines with the SectionLine and KeyLine parsers. Write edits a copy of the lines with SetLine,
 * replaces the file through WriteFileAtomically, and adopts the copy and a new stamp only after
 * that succeeds.
 */
#include "app/private_profile.h"

#include <strings.h>
#include <sys/stat.h>

#include <string_view>

#include "app/file_io.h"
#include "app/file_system.h"
#include "app/sjis.h"

namespace {


// A file larger than this is not a settings file: it reads as empty and is
// never overwritten.
constexpr std::size_t kMaxSettingsFileSize = 16u << 20;

// Only spaces and tabs count as blanks; a line of blanks alone gives an empty string. For example,
// "  a b\t" gives "a b".
std::string Trim(const std::string& text) {
  std::size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string::npos) return std::string();
  std::size_t end = text.find_last_not_of(" \t");
  return text.substr(begin, end - begin + 1);
}

// Whole names are compared with strcasecmp, so "window" and "WINDOW" name the same section or key.
bool SameName(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

// The section name of a "[name]" line, or false.
bool SectionLine(const std::string& line, std::string& name) {
  // The line must start with '[' after trimming and contain a ']'. Text after the first ']' is
  // ignored, so "  [ Window ] ;x" gives "Window". "[ab" without ']' is not a section line.
  std::string t = Trim(line);
  if (t.size() < 2 || t[0] != '[') return false;
  std::size_t close = t.find(']');
  if (close == std::string::npos) return false;
  name = Trim(t.substr(1, close - 1));
  return true;
}

// The key and value of a "key=value" line, or false.
bool KeyLine(const std::string& line, std::string& key, std::string& value) {
  // The first '=' splits the line, so a value may itself contain '=': "a=b=c" gives key "a" and
  // value "b=c".
  std::size_t eq = line.find('=');
  if (eq == std::string::npos) return false;
  key = Trim(line.substr(0, eq));
  // A key that starts with ';' marks a comment line, and a line with nothing before '=' is passed
  // over like any line without '='.
  if (key.empty() || key[0] == ';') return false;
  value = Trim(line.substr(eq + 1));
  // Only one matching pair is removed, and only when both ends carry the same quote: "\"x\"" gives
  // x, while "'x\"" and a lone quote stay as they are.
  if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0]) {
    value = value.substr(1, value.size() - 2);
  }
  return true;
}

// Turns the raw file into CP932 lines. A file with a UTF-16 or UTF-8 byte
// order mark is converted (and written back as CP932 by the next write);
// anything else is taken as CP932 already.
std::vector<std::string> SplitLines(const std::string& raw) {
  std::string text;
  std::string_view view(raw);
  // The mark bytes are cut off before conversion, so they never reach the lines.
  if (view.starts_with("\xFF\xFE")) {
    text = Utf16ToSjis(view.substr(2), true);
  } else if (view.starts_with("\xFE\xFF")) {
    text = Utf16ToSjis(view.substr(2), false);
  } else if (view.starts_with("\xEF\xBB\xBF")) {
    text = Utf8ToSjis(view.substr(3));
  } else {
    text = raw;
  }
  std::vector<std::string> lines;
  std::size_t start = 0;
  // The last line is taken even without a final line break, and a final break adds no empty line:
  // "a\r\nb" gives {"a","b"}, "a\n" gives {"a"}, and "a\n\n" gives {"a",""}.
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    // Dropping one trailing CR lets files with CR LF and files with LF alone split the same way.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A NUL byte ends the line: what follows it cannot be understood.
    std::size_t nul = line.find('\0');
    if (nul != std::string::npos) line.resize(nul);
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

}  // namespace

class TPrivateProfile::TFile {
 public:
  explicit TFile(std::string path) : path_(std::move(path)) {}

  bool SectionExists(const std::string& section) {
    Refresh();
    return FindSection(section) != kNone;
  }

  bool Find(const std::string& section, const std::string& key, std::string& value) {
    Refresh();
    return FindKey(section, key, value) != kNone;
  }

  // Refresh comes first so that lines another process changed are kept. The edit happens on a
  // copy, so a failed write leaves the cache as it was. Pairs apply in order, so a key given twice
  // ends with its last value. Every line, the last included, gets CR LF.
  bool Write(const std::string& section, const std::vector<std::pair<std::string, std::string>>& values) {
    Refresh();
    // A file that was too large or could not be read at the last refresh is left untouched until
    // it changes.
    if (!writable_) return false;
    std::vector<std::string> lines = lines_;
    for (const auto& [key, value] : values) SetLine(lines, section, key, value);
    std::string data;
    for (const std::string& l : lines) {
      data += l;
      data += "\r\n";
    }
    if (!WriteFileAtomically(path_, data)) return false;
    lines_ = std::move(lines);
    // Recording the stamp of the file just written keeps the next Refresh from reading the
    // program's own write again.
    Stamp();
    return true;
  }

  // Each header line is listed, so a section name that appears twice is listed twice, although
  // lookups use only the first.
  std::vector<std::string> Sections() {
    Refresh();
    std::vector<std::string> names;
    std::string name;
    for (const std::string& line : lines_) {
      if (SectionLine(line, name)) names.push_back(name);
    }
    return names;
  }

  std::vector<std::string> Keys(const std::string& section) {
    Refresh();
    std::vector<std::string> keys;
    std::size_t header = FindSection(section);
    if (header == kNone) return keys;
    std::string name, key, value;
    // Keys come only from the first section of that name. The scan stops at the next header line,
    // and commented keys are skipped by KeyLine.
    for (std::size_t i = header + 1; i < lines_.size() && !SectionLine(lines_[i], name); ++i) {
      if (KeyLine(lines_[i], key, value)) keys.push_back(key);
    }
    return keys;
  }

  const std::string& path() const { return path_; }

 private:
  // The largest size_t marks "not found"; it can never be a line index.
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  // Device and inode change when another writer renames a new file over the old one. Size and the
  // modification time in nanoseconds catch edits in place. The exists flag tells a missing file
  // apart from any file that exists.
  struct TStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    struct timespec modified = {0, 0};
    bool operator==(const TStamp& o) const {
      return exists == o.exists && device == o.device && inode == o.inode && size == o.size &&
             modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
    }
  };

  TStamp CurrentStamp() const {
    TStamp s;
    struct stat st;
    // When the stat fails, the stamp keeps its zero fields with exists false, so two looks at a
    // missing file compare equal.
    if (fsys::Stat(path_, st) == 0) {
      s.exists = true;
      s.device = st.st_dev;
      s.inode = st.st_ino;
      s.size = st.st_size;
      s.modified = st.st_mtim;
    }
    return s;
  }

  void Stamp() { stamp_ = CurrentStamp(); loaded_ = true; }

  // Reads the file again when it changed since the last look.
  void Refresh() {
    TStamp now = CurrentStamp();
    // loaded_ forces the first read even when the file is missing, because that stamp would equal
    // the default one.
    if (loaded_ && now == stamp_) return;
    stamp_ = now;
    loaded_ = true;
    lines_.clear();
    // A missing file reads as no lines and stays writable, so the first write creates it.
    writable_ = true;
    if (!now.exists) return;
    std::string raw;
    // The size is checked before reading. The limit is 16 << 20 = 16,777,216 bytes. A larger file,
    // or a failed read, leaves the lines empty and blocks writes.
    if (static_cast<std::size_t>(now.size) > kMaxSettingsFileSize || !ReadWholeFile(path_, raw)) {
      writable_ = false;  // never replace a file that could not be read
      return;
    }
    lines_ = SplitLines(raw);
  }

  std::size_t FindSection(const std::string& section) const { return FindSection(lines_, section); }
  std::size_t FindKey(const std::string& section, const std::string& key, std::string& value) const {
    return FindKey(lines_, section, key, value);
  }

  // The first header with a matching name wins; later sections of the same name are never
  // searched.
  static std::size_t FindSection(const std::vector<std::string>& lines, const std::string& section) {
    std::string name;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (SectionLine(lines[i], name) && SameName(name, section)) return i;
    }
    return kNone;
  }

  static std::size_t FindKey(const std::vector<std::string>& lines, const std::string& section,
                             const std::string& key, std::string& value) {
    std::size_t header = FindSection(lines, section);
    if (header == kNone) return kNone;
    std::string name, k, v;
    // Keys are searched only between that header and the next header line. The result is the line
    // index, which SetLine uses to replace the line in place.
    for (std::size_t i = header + 1; i < lines.size() && !SectionLine(lines[i], name); ++i) {
      if (KeyLine(lines[i], k, v) && SameName(k, key)) {
        value = v;
        return i;
      }
    }
    return kNone;
  }

  // Puts "key=value" into the lines: in place of the key's line, or after
  // the last key line of its section, or in a new section at the end.
  static void SetLine(std::vector<std::string>& lines, const std::string& section, const std::string& key,
                      const std::string& value) {
    // A line break inside the value would split the line: it becomes a blank.
    std::string line = key + "=" + value;
    // The scan starts after "key=", so only the value's breaks become blanks: the value "a\r\nb"
    // is written as "a  b".
    for (std::size_t i = key.size() + 1; i < line.size(); ++i) {
      if (line[i] == '\r' || line[i] == '\n') line[i] = ' ';
    }
    std::string ignored;
    std::size_t at = FindKey(lines, section, key, ignored);
    // Replacing the existing line keeps its place and the lines around it, comments included.
    if (at != kNone) {
      lines[at] = line;
      return;
    }
    std::size_t header = FindSection(lines, section);
    if (header == kNone) {
      while (!lines.empty() && Trim(lines.back()).empty()) lines.pop_back();
      if (!lines.empty()) lines.push_back(std::string());
      lines.push_back("[" + section + "]");
      lines.push_back(line);
      return;
    }
    // After the last key line of the section, before trailing blanks.
    std::size_t last = header;
    std::string name;
    for (std::size_t i = header + 1; i < lines.size() && !SectionLine(lines[i], name); ++i) {
      if (!Trim(lines[i]).empty()) last = i;
    }
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(last + 1), line);
  }

  std::string path_;
  // The lines hold no line ends; after a marked file was converted, they hold the converted text.
  std::vector<std::string> lines_;
  TStamp stamp_;
  bool loaded_ = false;
  // Cleared by Refresh when the file was too large or unreadable, and set again on the next
  // change.
  bool writable_ = true;
};


// The destructor is defaulted here, where TFile is complete, as the unique_ptr needs.
TPrivateProfile::TPrivateProfile(std::string path) : file_(std::make_unique<TFile>(std::move(path))) {}
TPrivateProfile::~TPrivateProfile() = default;

const std::string& TPrivateProfile::Path() const { return file_->path(); }
bool TPrivateProfile::SectionExists(const std::string& section) { return file_->SectionExists(section); }
bool TPrivateProfile::Find(const std::string& section, const std::string& key, std::string& value) {
  return file_->Find(section, key, value);
}
bool TPrivateProfile::Write(const std::string& section, const std::string& key, const std::string& value) {
  // A single key is written as a list of one pair through the same path as a group write.
  return file_->Write(section, {{key, value}});
}
bool TPrivateProfile::Write(const std::string& section,
                            const std::vector<std::pair<std::string, std::string>>& values) {
  return file_->Write(section, values);
}
std::vector<std::string> TPrivateProfile::Sections() { return file_->Sections(); }
std::vector<std::string> TPrivateProfile::Keys(const std::string& section) { return file_->Keys(section); }
