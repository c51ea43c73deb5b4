// Fuzz target settings: Umayado.ini and jvlink.ini, read and written.
//
// The settings files: Umayado.ini and the local JV-Link's jvlink.ini, read
// key by key as the program reads them, then written and read again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/output_folders.h"
#include "app/program_folder.h"
#include "app/settings.h"
#include "app/settings_keys.h"
#include "fuzz_support.h"
#include "import/jvlink_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ResetFuzzHome();
  std::string_view input(reinterpret_cast<const char*>(data), size);
  WriteHomeFile("Umayado.ini", input);
  WriteHomeFile(jvlink_ini::kFileName, input);

  for (const std::string& section : SettingsSections()) {
    SectionExists(section);
    for (const std::string& key : SettingsKeys(section)) {
      ReadString(section, key, "");
      ReadInteger(section, key, 7);
      ReadBool(section, key, true);
    }
  }
  DataFolder();
  DefaultOutputFolders();
  WriteString(ini::kJvLink, ini::kLastFileTimeStamp, "20240105120000");
  WriteInteger(ini::kInPut, ini::kKol, 1);
  CloseSettings();
  ReadString(ini::kJvLink, ini::kLastFileTimeStamp, "");
  SettingsSections();

  ReadJVLinkSettings();
  WriteJVLinkSetting(jvlink_ini::kServiceKey, "FUZZ");
  ReadJVLinkSettings();
  return 0;
}
