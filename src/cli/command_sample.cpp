// mizunara-cli sample: writes the sample racing world as a JV-Link feed.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "app/terminal_front_end.h"
#include "cli/cli_text.h"
#include "cli/command.h"
#include "sample/sample_generate.h"

namespace {

// Any value `strtoll` reads in full is accepted, with no range check; each caller checks the range
// it needs.
bool ParseNumber(const std::string& text, long long& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtoll(text.c_str(), &end, 10);
  return *end == '\0';
}

}  // namespace

int RunSample(const std::vector<std::string>& args) {
  sample::TSampleOptions options;
  bool haveFrom = false, haveTo = false;
  // Every option takes a value, and `i` is moved past it; a later repeat of an option overrides
  // the earlier one.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (i + 1 >= args.size()) return UsageError("sample: " + a + " needs a value (try sample --help)");
    const std::string& v = args[++i];
    long long n = 0;
    if (a == "--out") {
      if (!ArgumentText("sample", v, options.outFolder)) return 1;
    } else if (a == "--from" || a == "--to") {
      // The same check serves --from and --to, and the conditional expressions pick which year and
      // which flag to set.
      if (!ParseNumber(v, n) || n < 1990 || n > 2099) return UsageError("sample: " + a + " takes a year from 1990 to 2099, not \"" + v + "\"");
      (a == "--from" ? options.fromYear : options.toYear) = static_cast<int>(n);
      (a == "--from" ? haveFrom : haveTo) = true;
    } else if (a == "--seed") {
      // Negative seeds are refused, so the cast to an unsigned 64-bit value keeps the number as
      // given.
      if (!ParseNumber(v, n) || n < 0) return UsageError("sample: --seed takes a whole number, not \"" + v + "\"");
      options.seed = static_cast<std::uint64_t>(n);
    } else if (a == "--scale") {
      char* end = nullptr;
      options.scale = std::strtod(v.c_str(), &end);
      // Because the test is written as `!(scale > 0 && scale <= 4)`, NaN is refused too: both
      // comparisons are false for it.
      if (*end != '\0' || !(options.scale > 0 && options.scale <= 4)) {
        return UsageError("sample: --scale takes a number above 0 and at most 4, not \"" + v + "\"");
      }
    } else if (a == "--generation") {
      // Only the exact texts "2023" and "2008" are accepted.
      if (v == "2023") {
        options.generation = sample::TGeneration::kCurrent;
      } else if (v == "2008") {
        options.generation = sample::TGeneration::kOlder;
      } else {
        return UsageError("sample: --generation takes 2023 or 2008, not \"" + v + "\"");
      }
    } else {
      return UsageError("sample: unknown option " + a + " (try sample --help)");
    }
  }
  if (options.outFolder.empty() || !haveFrom || !haveTo) return UsageError("sample needs --out, --from and --to (try sample --help)");
  // Equal years are allowed and give a single year.
  if (options.fromYear > options.toYear) return UsageError("sample: --from must not be after --to");

  auto start = std::chrono::steady_clock::now();
  TTerminalRunView view;
  sample::TFeedStats stats;
  try {
    // The progress fraction, from 0 to 1, is scaled to 1000 steps; for example, 0.25 shows as 250
    // of 1000.
    stats = sample::GenerateSample(options, [&](const std::string& text, double fraction) {
      view.SetStatus(0, text);
      view.SetProgress(0, static_cast<int>(fraction * 1000), 1000);
    });
  } catch (const std::exception& e) {
    // The view is finished on both the error path and the normal path before anything else is
    // printed.
    view.Finish();
    std::fprintf(stderr, "mizunara-cli sample: %s\n", e.what());
    return 1;
  }
  view.Finish();
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("sample feed %s: %d files, %.1f MB in %.1f s\n", Utf8(options.outFolder).c_str(), stats.files,
              static_cast<double>(stats.bytes) / 1e6, seconds);
  for (const auto& [id, count] : stats.records) std::printf("  %s %lld\n", id.c_str(), static_cast<long long>(count));
  return 0;
}
