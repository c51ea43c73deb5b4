/*
 * Gives typed reads and writes of the settings file through one TPrivateProfile that is created on
 * first use. Integer and bool reads parse the stored text with ParseInteger and fall back to the
 * default. Writes read the old value first, so their result reports a change and not whether the
 * write succeeded. CloseSettings drops the object so the next call opens the file again.
 */
#include "app/settings.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

#include "app/private_profile.h"
#include "app/program_folder.h"

namespace {

// Kept apart from Settings so that CloseSettings can reset the object without creating one.
std::unique_ptr<TPrivateProfile>& SettingsObject() {
  static std::unique_ptr<TPrivateProfile> settings;
  return settings;
}

TPrivateProfile& Settings() {
  std::unique_ptr<TPrivateProfile>& settings = SettingsObject();
  // The path is resolved only when the object is made, so a later change of folder takes effect
  // after CloseSettings.
  if (!settings) settings = std::make_unique<TPrivateProfile>(SettingsFilePath());
  return *settings;
}

bool ParseInteger(const std::string& text, int& value) {
  if (text.empty()) return false;
  const char* p = text.c_str();
  bool negative = false;
  // One sign is allowed before "$" or "0x"; a second sign, or a blank, is refused at the check
  // below. For example, "-$1F" gives -31, while "+-5" and "0x-5" fail.
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  int base = 10;
  if (*p == '$') {
    base = 16;
    ++p;
  } else if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    base = 16;
    p += 2;
  }
  if (*p == '\0' || *p == '+' || *p == '-' || *p == ' ') return false;
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(p, &end, base);
  // Out-of-range text sets errno, and trailing characters leave end short of the NUL.
  if (errno != 0 || *end != '\0') return false;
  if (negative) v = -v;
  // The range is checked after the sign is applied: "-2147483648" is accepted as INT_MIN, while
  // "2147483648" fails.
  if (v < INT_MIN || v > INT_MAX) return false;
  value = static_cast<int>(v);
  return true;
}

}  // namespace

bool SectionExists(const std::string& section) { return Settings().SectionExists(section); }

bool ReadBool(const std::string& section, const std::string& key, bool defaultValue) {
  // The bool is read as the integer 1 or 0, so "2" or "$FF" also read as true.
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

int ReadInteger(const std::string& section, const std::string& key, int defaultValue) {
  std::string text;
  int value = 0;
  if (Settings().Find(section, key, text) && ParseInteger(text, value)) return value;
  return defaultValue;
}

std::string ReadString(const std::string& section, const std::string& key, const std::string& defaultValue) {
  std::string text;
  return Settings().Find(section, key, text) ? text : defaultValue;
}

bool WriteBool(const std::string& section, const std::string& key, bool value) {
  bool before = ReadBool(section, key, false);
  // The write's own result is discarded; the return value compares the new value with the old
  // reading only.
  Settings().Write(section, key, value ? "1" : "0");
  return before != value;
}

bool WriteInteger(const std::string& section, const std::string& key, int value) {
  int before = ReadInteger(section, key, 0);
  Settings().Write(section, key, std::to_string(value));
  return before != value;
}

bool WriteString(const std::string& section, const std::string& key, const std::string& value) {
  std::string before = ReadString(section, key, "");
  Settings().Write(section, key, value);
  return before != value;
}

bool WriteStrings(const std::string& section, const std::vector<std::pair<std::string, std::string>>& values) {
  return Settings().Write(section, values);
}

void DefaultString(const std::string& section, const std::string& key, const std::string& value) {
  // A key that holds only blanks or empty quotes reads as empty too, so it is replaced.
  if (ReadString(section, key, "").empty()) Settings().Write(section, key, value);
}

std::vector<std::string> SettingsSections() { return Settings().Sections(); }

std::vector<std::string> SettingsKeys(const std::string& section) { return Settings().Keys(section); }

void CloseSettings() { SettingsObject().reset(); }
