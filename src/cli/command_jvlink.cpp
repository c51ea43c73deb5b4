// mizunara-cli jvlink: shows or sets the local JV-Link's settings.
#include <cstdio>

#include "app/sjis.h"
#include "cli/cli_text.h"
#include "cli/command.h"
#include "import/jvlink_settings.h"

int RunJVLink(const std::vector<std::string>& args) {
  // Options come in pairs, and each pair is written as soon as it passes its checks. For example,
  // "--feed A --key" writes the feed folder before failing on the missing key value.
  for (std::size_t i = 0; i < args.size(); i += 2) {
    const std::string& option = args[i];
    if (i + 1 >= args.size()) return UsageError("jvlink: " + option + " needs a value (try jvlink --help)");
    const std::string& value = args[i + 1];
    const char* key = option == "--feed" ? jvlink_ini::kFeedPath
                      : option == "--save" ? jvlink_ini::kSavePath
                      : option == "--key"  ? jvlink_ini::kServiceKey
                                           : nullptr;
    if (key == nullptr) return UsageError("jvlink: unknown option " + option + " (try jvlink --help)");
    // A value holding a CR or LF is refused before it is converted.
    if (value.find_first_of("\r\n") != std::string::npos) return UsageError("jvlink: " + option + " takes one line");
    std::string stored;
    if (!ArgumentText("jvlink", value, stored)) return 1;
    // The service key may not be emptied from here; only the two folders and a non-empty key can
    // be written.
    if (option == "--key" && stored.empty()) return UsageError("jvlink: --key takes a service key, not an empty text");
    if (option == "--feed" || option == "--save") {
      if (stored.empty()) return UsageError("jvlink: " + option + " takes a folder, not an empty text");
      // Kept absolute, so that it means the same from any folder.
      stored = AbsoluteFolder(stored);
    }
    // Only the feed folder is checked for a problem before writing; the save folder is written as
    // given, once made absolute.
    if (option == "--feed") {
      if (std::string problem = FeedFolderProblem(stored); !problem.empty()) {
        std::fprintf(stderr, "mizunara-cli jvlink: %s\n%s\n", Utf8(stored).c_str(), Utf8(problem).c_str());
        return 1;
      }
    }
    if (!WriteJVLinkSetting(key, stored)) {
      std::fprintf(stderr, "mizunara-cli jvlink: cannot write %s\n", Utf8(JVLinkSettingsPath()).c_str());
      return 1;
    }
  }
  // The settings are read back after all writes, or at once when there are no options, so the
  // lines show what the settings file now holds.
  TJVLinkSettings settings = ReadJVLinkSettings();
  std::printf("settings:    %s\n", Utf8(JVLinkSettingsPath()).c_str());
  std::printf("feed:        %s\n", Utf8(settings.feedPath).c_str());
  std::printf("save:        %s\n", Utf8(settings.savePath).c_str());
  // An empty service key prints a hint instead of a blank value.
  std::printf("service key: %s\n", settings.serviceKey.empty() ? "(none: set one with --key)" : Utf8(settings.serviceKey).c_str());
  return 0;
}
