// mizunara-cli settings: show, read and write the settings file.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

#include "app/file_system.h"
#include "app/program_folder.h"
#include "app/settings.h"
#include "app/settings_keys.h"
#include "app/sjis.h"
#include "cli/cli_text.h"
#include "cli/command.h"

namespace {

// The text is written as Shift-JIS through `PutSjis`, followed by a newline.
void PutLine(const std::string& sjis) {
  PutSjis(stdout, sjis);
  std::fputc('\n', stdout);
}

void PrintSection(const std::string& section) {
  PutLine("[" + section + "]");
  // Each key is shown with its raw string value, or an empty one. This is not the typed default
  // that a single-key read gives.
  for (const std::string& key : SettingsKeys(section)) PutLine(key + "=" + ReadString(section, key, ""));
}

const char* TypeName(ini::TSettingType type) {
  switch (type) {
    case ini::TSettingType::kInt: return "int";
    case ini::TSettingType::kBool: return "bool";
    case ini::TSettingType::kString: return "str";
  }
  // This is reached only for a type value outside the three cases.
  return "";
}

int PrintKeyTable() {
  // The key table ends with a row whose section is null.
  for (const ini::TSettingKey* row = ini::kSettingKeys; row->section != nullptr; ++row) {
    std::printf("%-9s %-21s %-4s default \"%s\"  %s\n", row->section, row->key, TypeName(row->type),
                row->defaultValue, row->meaning);
  }
  return 0;
}

// The value a read gives, as the typed operation of the key table reads it.
std::string ReadValue(const std::string& section, const std::string& key) {
  // A key missing from the table is read as a raw string. A known key is read through its typed
  // operation, with the table's default as the fallback, and a boolean reads as "1" or "0".
  const ini::TSettingKey* row = ini::FindSettingKey(section, key);
  if (row == nullptr) return ReadString(section, key, "");
  switch (row->type) {
    // Numeric defaults are kept as text in the table and converted with `atoi`.
    case ini::TSettingType::kInt: return std::to_string(ReadInteger(section, key, std::atoi(row->defaultValue)));
    case ini::TSettingType::kBool: return ReadBool(section, key, std::atoi(row->defaultValue) != 0) ? "1" : "0";
    // The table's UTF-8 default is converted to Shift-JIS, the encoding of the values read from
    // the file.
    case ini::TSettingType::kString: return ReadString(section, key, Utf8ToSjis(row->defaultValue));
  }
  return std::string();
}

bool ParseInt(const std::string& text, int& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  // The whole int range is accepted here, wider than the limit used for the race options.
  if (*end != '\0' || v < -2147483647L - 1 || v > 2147483647L) return false;
  value = static_cast<int>(v);
  return true;
}

int WriteValue(const std::string& section, const std::string& key, const std::string& utf8Value, bool force) {
  const ini::TSettingKey* row = ini::FindSettingKey(section, key);
  if (row == nullptr && !force) {
    return UsageError("settings: " + section + "/" + key +
                      " is no key of the program (settings --keys lists them; --force writes it all the same)");
  }
  std::string value;
  // The value is converted even for numeric keys, and a failed conversion stops the command before
  // anything is written.
  if (!ArgumentText("settings", utf8Value, value)) return 1;
  bool changed = false;
  std::string expected;
  if (row != nullptr && row->type != ini::TSettingType::kString) {
    int number = 0;
    // A boolean also accepts "true" and "false". Any other integer is taken as nonzero or zero, so
    // "5" writes 1.
    if (row->type == ini::TSettingType::kBool && (utf8Value == "true" || utf8Value == "false")) {
      number = utf8Value == "true";
    } else if (!ParseInt(utf8Value, number)) {
      return UsageError(section + "/" + key + " takes " + (row->type == ini::TSettingType::kBool ? "0 or 1" : "an integer") +
                        ", not \"" + utf8Value + "\"");
    }
    if (row->type == ini::TSettingType::kBool) {
      changed = WriteBool(section, key, number != 0);
      expected = number != 0 ? "1" : "0";
    } else {
      changed = WriteInteger(section, key, number);
      expected = std::to_string(number);
    }
  } else {
    changed = WriteString(section, key, value);
    expected = value;
    // The check below expects each CR or LF of a written text to read back as a space.
    for (char& c : expected) {
      if (c == '\r' || c == '\n') c = ' ';
    }
  }
  // The settings operations fail silently; the command line says so.
  std::string stored;
  // The "\x01" default shows whether the key is missing; an empty expected value counts as written
  // when the key is missing.
  std::string marker = "\x01";
  stored = ReadString(section, key, marker);
  // A read-back that matches neither case is reported as a failed write with exit status 1.
  if (stored != expected && !(stored == marker && expected.empty())) {
    std::fprintf(stderr, "mizunara-cli settings: cannot write %s\n", Utf8(SettingsFilePath()).c_str());
    return 1;
  }
  // "changed" or "unchanged" comes from the write operation's result, and the value read back is
  // printed on the last line.
  std::printf("%s/%s %s\n", section.c_str(), key.c_str(), changed ? "changed" : "unchanged");
  PutLine(stored);
  return 0;
}

bool ValidName(const std::string& name, bool isKey) {
  // The length of 4 makes '\0' one of the searched characters, so CR, LF, NUL and ']' are all
  // refused.
  if (name.empty() || name.find_first_of("\r\n\0]", 0, 4) != std::string::npos) return false;
  if (name.front() == ' ' || name.back() == ' ') return false;
  // Key names also may not hold '=' or start with '[' or ';'.
  if (isKey && (name.find('=') != std::string::npos || name.front() == '[' || name.front() == ';')) return false;
  return true;
}

}  // namespace

int RunSettings(const std::vector<std::string>& given) {
  std::vector<std::string> args;
  bool force = false;
  // --force is taken out wherever it stands, so the remaining arguments are positional.
  for (const std::string& a : given) {
    if (a == "--force") {
      force = true;
    } else {
      args.push_back(a);
    }
  }
  if (args.size() == 1 && args[0] == "--keys") return PrintKeyTable();
  if (args.size() > 3) return UsageError("settings takes at most SECTION KEY VALUE (try settings --help)");
  // Only the section and key names are checked; the value is free text.
  for (std::size_t i = 0; i < args.size() && i < 2; ++i) {
    if (!ValidName(args[i], i == 1)) return UsageError("not a valid " + std::string(i == 0 ? "section" : "key") + " name: \"" + args[i] + "\"");
  }
  if (args.empty()) {
    std::string path = SettingsFilePath();
    struct stat st;
    // A missing settings file is not an error: a note is printed and the exit status is 0.
    if (fsys::Stat(path, st) != 0) {
      std::printf("; %s does not exist: every key reads its default\n", Utf8(path).c_str());
      return 0;
    }
    std::printf("; %s\n", Utf8(path).c_str());
    for (const std::string& section : SettingsSections()) PrintSection(section);
    return 0;
  }
  if (args.size() == 1) {
    // Printing one section requires that section to exist in the file, unlike reading a single
    // key, which falls back to its default.
    if (!SectionExists(args[0])) {
      std::fprintf(stderr, "mizunara-cli settings: no section [%s] in %s\n", args[0].c_str(), Utf8(SettingsFilePath()).c_str());
      return 1;
    }
    PrintSection(args[0]);
    return 0;
  }
  if (args.size() == 2) {
    PutLine(ReadValue(args[0], args[1]));
    return 0;
  }
  return WriteValue(args[0], args[1], args[2], force);
}
