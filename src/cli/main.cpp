// mizunara-cli: the command-line front end.
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "analysis/process_objects.h"
#include "app/front_end.h"
#include "app/program_folder.h"
#include "app/sjis.h"
#include "app/terminal_front_end.h"
#include "cli/command.h"
#include "import/database_conversion.h"

namespace {

// The command lines come from `Commands()`, so an entry added to the table shows up here without
// other changes.
void PrintHelp() {
  std::printf(
      "usage: mizunara-cli [--yes] COMMAND [ARGS...]\n"
      "\n"
      "The command line of ミズナラ for JRA-VAN Data Lab.: it works on the same\n"
      "program folder, settings file (Umayado.ini) and database as the desktop\n"
      "program. The program folder is the executable's folder, or MIZUNARA_HOME.\n"
      "\n"
      "commands:\n");
  // Names are padded to 12 columns; the longest name, "maintenance", has 11 characters.
  for (const TCommand& command : Commands()) std::printf("  %-12s %s\n", command.name, command.summary);
  std::printf(
      "\n"
      "options:\n"
      "  --yes        answer yes to every confirmation (otherwise each takes its default)\n"
      "  -h, --help   this text; COMMAND --help tells about one command\n");
}

}  // namespace

// The table is a function-local static, built once on the first call. Its order is both the
// help-listing order and the lookup order in `main`, where the first entry whose name matches
// wins. Names are matched exactly, with case.
const std::vector<TCommand>& Commands() {
  // Each entry holds the command's name, a one-line summary, the full usage text printed for
  // COMMAND --help, and the function that runs it with the arguments after the name.
  static const std::vector<TCommand> commands = {
      {"version", "print the program's version", "usage: mizunara-cli version\n", RunVersion},
      {"settings", "show, read or write the settings file",
       "usage: mizunara-cli settings [SECTION [KEY [VALUE]]] [--force]\n"
       "\n"
       "  settings                    print the whole settings file\n"
       "  settings SECTION            print the keys of one section\n"
       "  settings SECTION KEY        print the value (or its default) alone on the last line\n"
       "  settings SECTION KEY VALUE  write the value at once\n"
       "                              (a key the program does not know only with --force)\n"
       "  settings --keys             list every known section and key with its default\n"
       "\n"
       "Section and key names compare without case. Texts are UTF-8 on the terminal\n"
       "and Shift-JIS in the file.\n",
       RunSettings},
      {"sample", "write the sample racing world as a JV-Link feed",
       "usage: mizunara-cli sample --out FEED --from YEAR --to YEAR [--seed N] [--scale X]\n"
       "                           [--generation G]\n"
       "\n"
       "Writes a synthetic but realistic JRA of the years FROM to TO as a feed folder\n"
       "of the local JV-Link: FEED/<spec>/<timestamp>.jvd files of JV-Data records\n"
       "(setup files, then weekly updates), the real-time files of the last racing\n"
       "weekend (FEED/0B11, 0B12, 0B14, 0B30), a KOL archive (FEED/KOL) and a\n"
       "FKEIBADO log (FEED/FKEIBADO). The last weekend is seen as on the Friday\n"
       "before it: race cards without results.\n"
       "\n"
       "  --seed N    the same seed gives the same bytes (default 1)\n"
       "  --scale X   size of the world: 1 is about 3,400 JRA races a year (default 1)\n"
       "  --generation G  2023: the masters UM, SK, HN and BR as JV-Data has written\n"
       "              them since 2023-08-08 (default); 2008: as it wrote them before\n",
       RunSample},
      {"races", "list the race-list keys of a kind, or the races of one key",
       "usage: mizunara-cli races --kind K [--region R] [--key N] [--tsv]\n"
       "\n"
       "Without --key, prints the keys of kind K, numbered in the race list window's\n"
       "order; with --key N, the races of the N-th key as the window's grid shows\n"
       "them: the same columns and texts, in the order stored in RaceList/Sort.\n"
       "\n"
       "  --kind K     two digits: the source (1 special registrations, 2 and 3 race\n"
       "               indexes, 4 schedule) and the level (1 race, 2 day, 3 meeting,\n"
       "               4 racecourse, 5 date, 6 month); the menus use 25, 15, 23, 26,\n"
       "               24 and 45\n"
       "  --region R   1 JRA races (default), 2 local and overseas races\n"
       "  --tsv        the header and the rows (or the keys) tab-separated, for scripts\n"
       "               and spreadsheets; otherwise columns aligned for the terminal\n",
       RunRaces},
      {"race", "show one race: conditions, runners with their results, payouts",
       "usage: mizunara-cli race KEY16\n"
       "\n"
       "KEY16 is the race key YYYYMMDDJJKKNNRR (e.g. 2025122106070611).\n",
       RunRace},
      {"horse", "show one horse: pedigree, people, earnings and every run",
       "usage: mizunara-cli horse REGNO [--tsv]\n"
       "\n"
       "REGNO is the 10-digit registration number (e.g. 2021100001). --tsv prints\n"
       "the horse window's grid of runs instead, its header and rows tab-separated\n"
       "with the window's texts.\n",
       RunHorse},
      {"person", "show a jockey, trainer, breeder or owner as the person window does",
       "usage: mizunara-cli person --jockey|--trainer|--breeder|--owner CODE\n"
       "\n"
       "Prints the caption and the five lines of the person window: the names, then\n"
       "the finishing counts (1st to 5th, out of the first five, all runs) of the\n"
       "career, this year and last year on the flat and over jumps; for a breeder or\n"
       "an owner the region or racing colours, the career and this year on the flat.\n",
       RunPerson},
      {"jvlink", "show or set the local JV-Link's feed folder, save folder and service key",
       "usage: mizunara-cli jvlink [--feed DIR] [--save DIR] [--key KEY]\n"
       "\n"
       "The local JV-Link serves JV-Data from a feed folder (default: program folder\n"
       "+ JVFEED/) and keeps its downloads in a save folder (default: program folder\n"
       "+ JVCACHE/); both live in jvlink.ini in the program folder. Without options,\n"
       "shows them. A service key must be set before data can be opened.\n",
       RunJVLink},
      {"import", "import JV-Data from the local JV-Link into the database",
       "usage: mizunara-cli import --mode N\n"
       "\n"
       "  11  full setup (resumes where a stopped full setup ended)\n"
       "  12  minimal setup (from three years ago)\n"
       "  13  race data setup      14  accumulated data setup\n"
       "  15  pedigree setup       16  hill-training setup\n"
       "  20  update: everything newer than the last import\n"
       "\n"
       "Shows a progress line on stderr; Ctrl+C stops the run as its \"中止\" button\n"
       "would, and whatever was read is still merged into the database.\n",
       RunImport},
      {"kol", "import KOL predicted-odds archives into the KOL files of the database",
       "usage: mizunara-cli kol ARCHIVE...\n"
       "\n"
       "Each LZH archive is extracted into its own folder, the records of its\n"
       "kol_ods.kd2 (one per race) are merged into DATA/KOL/<date>.DAT (a race\n"
       "already stored is replaced only by a record of a later date), the extracted\n"
       "kol_*.kd2 files are deleted and the archive is moved into the DONE folder\n"
       "beside it. An archive holding a member with an absolute name, a \"..\" or\n"
       "a link is refused and leaves nothing in its folder. An archive that is\n"
       "refused or whose files are reported stays where it is and can be imported\n"
       "again. Ctrl+C stops the run before the next archive.\n"
       "The race card uses the predicted odds when InPut/KOL is 1 and the race has\n"
       "no published odds. Exits 1 when an archive was not imported.\n",
       RunKol},
      {"quicknews", "fetch the latest news (weights, going, scratches, jockeys, odds) of races",
       "usage: mizunara-cli quicknews KEY16...\n"
       "\n"
       "KEY16 is a race key YYYYMMDDJJKKNNRR; the news of every race day of the\n"
       "races and the odds of each race are fetched and merged.\n",
       RunQuickNews},
      {"maintenance", "rebuild the base times, the track index and the level tables",
       "usage: mizunara-cli maintenance\n"
       "\n"
       "Rebuilds the derived statistics from every stored race: the track-condition\n"
       "index, the base times (DATA/BASETIME.DAT) and the five level tables\n"
       "(DATA/LEVEL.DAT, dumps in DATA/LEVEL1.TXT ... LEVEL5.TXT), in turn, until a\n"
       "whole cycle changes no file or 99 rebuilds have been made. Shows the list\n"
       "being rebuilt and a progress line on stderr; Ctrl+C stops the run as its\n"
       "\"中止\" button would, and the stopped list keeps its last saved file.\n"
       "\n"
       "Settings of section DEBUG: TARGET (first list, 0-5), COUNT (lists taking\n"
       "part, 1-6), BASETIME (append a diagnostic line per race to ANA_B.CSV).\n",
       RunMaintenance},
      {"analysis", "show how the predictions of past batch runs paid off; append ANA_1.TXT and ANA_2.TXT",
       "usage: mizunara-cli analysis [--type N] [--tsv]\n"
       "\n"
       "Reads ANA.CSV (written by a batch run over a range of days) and ANA_B.CSV\n"
       "(written by the maintenance run when DEBUG/BASETIME is 1) from the program\n"
       "folder, as 管理者 → 検証 in the window does: appends their summaries to\n"
       "ANA_1.TXT and ANA_2.TXT there, then prints a summary line (races, the log\n"
       "loss of the win probabilities beside that of a uniform guess, hit rate and\n"
       "return of the first-ranked win bet) and per bet type three tables:\n"
       "\n"
       "  順位別    per rank: bets, hits, hit rate, return, return of every bet up to it\n"
       "  確率別    per band of predicted probability: bets, mean probability, hits,\n"
       "            hit rate and its difference from the mean probability (points)\n"
       "  期待値別  per band of expected value (probability × odds of the database):\n"
       "            bets, mean expected value, hits, hit rate, return\n"
       "\n"
       "  --type N  one bet type: 0-7 or its name (単勝, 複勝, 枠連, 馬連, ワイド, 馬単,\n"
       "            ３連複, ３連単); otherwise every type with bets\n"
       "  --tsv     each table as a title line, its header and rows tab-separated,\n"
       "            the cells without padding; no summary line\n"
       "\n"
       "Shows a progress line on stderr; Ctrl+C stops the reading, and nothing is\n"
       "appended. Lines that are not lines of the files are passed over and named\n"
       "on stderr. Exits 1 when there is no ANA.CSV or a summary could not be written.\n",
       RunAnalysis},
      {"card", "score one race and show its card: marks, odds, chances, figures and the bets",
       "usage: mizunara-cli card KEY16 [--tsv [GRID]]\n"
       "\n"
       "Scores the race from its runners' past runs and prints the race card as the\n"
       "analysis sees it: per runner the mark, win odds, win chance (単勝率), speed\n"
       "figure (ＳＰ), rest interval, running-style gauge and the figures of the last\n"
       "five runs; then per bet type the best candidates with their chance, odds and\n"
       "expected value, and the payout of those that paid when the race is settled.\n"
       "Base times and level tables come from the last maintenance run.\n"
       "\n"
       "--tsv prints one grid of the race card window instead, its header and\n"
       "rows tab-separated with the window's texts: GRID is 出馬表 (the default),\n"
       "成績表, 単勝, 複勝, 枠連, 馬連, ワイド, 馬単, ３連複 or ３連単.\n",
       RunCard},
      {"batch", "predict every race of a range of race-card days, or a list of races, and write the files",
       "usage: mizunara-cli batch --from YYYYMMDD --to YYYYMMDD [-D] [-S] [-W] [-O] [-T] [--tc]\n"
       "       mizunara-cli batch --races KEY16... [-D] [-S] [-W] [-O] [-T] [--tc]\n"
       "\n"
       "Scores every race of the JRA race-card days from FROM to TO (or the races\n"
       "given) and writes the prediction files into the folders of section OutPut:\n"
       "\n"
       "  -D    detailed text       YOSO_PATH/D<date>.TXT\n"
       "  -S    SNIPER CSV          SNIPER_PATH/FRC.DAT (appended)\n"
       "  -W    WARS text           WARS_PATH/W<date>.TXT\n"
       "  -O    OVERS text          OVERS_PATH/O<date>.TXT\n"
       "  -T    TARGET index        TF_EXT_PATH/TE<date>.CSV\n"
       "  --tc  TARGET purchase CSV TF_CSV_PATH/TF_CSV_NAME (stakes from Batch2/MaxMoneyB)\n"
       "\n"
       "Without output flags, the flags stored in section Batch1 (range) or Batch2\n"
       "(list) are used. A range run also starts ANA.CSV in the program folder\n"
       "afresh (the last one kept as ANA.BAK) and appends every day's results to it.\n"
       "Setting Select of the section: 1 or 2 leave out races with a debutant.\n"
       "Empty output folders get the program folder + TEXT/. Ctrl+C stops the run\n"
       "at the next race; the day's group files are then not written.\n",
       RunBatch},
      {"export", "write the database and the predictions into an SQLite file",
       "usage: mizunara-cli export --sqlite FILE [--from YYYYMMDD] [--to YYYYMMDD] [--all]\n"
       "\n"
       "Writes races, runners, payouts, final win and place odds, horses with their\n"
       "pedigree names, jockeys, trainers, breeders and owners with their counts,\n"
       "and the program's predictions of every race the batch run predicts (score,\n"
       "win probability, rank, mark, ＳＰ, and the bet candidates with probability,\n"
       "odds and expected value: every win and place candidate, the best 10 of\n"
       "each other bet type) into the SQLite file FILE\n"
       "(created when missing). Text is UTF-8, times in seconds, weights in kg,\n"
       "odds decimal; the README lists the tables.\n"
       "\n"
       "A second export into the same file writes again only the race days whose\n"
       "files changed (each meeting in one transaction) and removes the days that\n"
       "left the database; --all writes every day again (e.g. for the predictions\n"
       "of new base times and level tables). --from and --to limit the race days;\n"
       "horses and people are always written whole. Shows a progress line on\n"
       "stderr; Ctrl+C stops before the next race, keeping every finished meeting.\n",
       RunExport},
  };
  // The returned reference stays valid for the rest of the process.
  return commands;
}

// Help is recognised anywhere among a command's arguments; for example, "race 2025122106070611
// --help" prints the usage. It also means no command can take "-h" or "--help" as a value.
bool WantsHelp(const std::vector<std::string>& args) {
  for (const std::string& a : args) {
    if (a == "-h" || a == "--help") return true;
  }
  return false;
}

// The usage text is printed as it stands; every usage text in the table ends with a newline.
void PrintUsage(const TCommand& command) { std::fputs(command.usage, stdout); }

// Commands return this value directly, so 2 is the exit status of a bad command line, apart from 1
// for a run that failed and 0 for success.
int UsageError(const std::string& text) {
  std::fprintf(stderr, "mizunara-cli: %s\n", text.c_str());
  return 2;
}

int main(int argc, char** argv) {
  // `argv[0]`, the program's own path, is left out.
  std::vector<std::string> args(argv + 1, argv + argc);
  bool assumeYes = false;
  // Only options before the command name are read here; everything after the name goes to the
  // command. For example, "--yes import --mode 20" sets `assumeYes` and runs import with "--mode
  // 20".
  while (!args.empty() && args.front().starts_with("-")) {
    const std::string option = args.front();
    // Help exits 0 as soon as it is seen, so options after it are not checked.
    if (option == "-h" || option == "--help") {
      PrintHelp();
      return 0;
    }
    if (option == "--yes") {
      assumeYes = true;
    } else {
      // An unknown global option stops the program with status 2 before any command is looked up.
      return UsageError("unknown option " + option + " (try --help)");
    }
    args.erase(args.begin());
  }
  // With no command name left, the general help is printed, but the exit status is 2 because
  // nothing was run.
  if (args.empty()) {
    PrintHelp();
    return 2;
  }
  // The front end lives in `main` until it returns and is registered by address, so it stays valid
  // for the whole run and for `EndProcessObjectsAtExit`.
  TTerminalFrontEnd terminal(assumeYes);
  SetFrontEnd(&terminal);
  // The name is copied before it is erased, leaving only the command's own arguments in `args`.
  const std::string name = args.front();
  args.erase(args.begin());
  for (const TCommand& command : Commands()) {
    if (name != command.name) continue;
    // Help is handled before the program-folder check and before the process objects are created,
    // so usage texts print even without a usable program folder.
    if (WantsHelp(args)) {
      PrintUsage(command);
      return 0;
    }
    // A program-folder problem stops every command except help, with status 1; the problem text is
    // Shift-JIS and is converted for the terminal.
    if (const std::string problem = ProgramFolderProblem(); !problem.empty()) {
      std::fprintf(stderr, "mizunara-cli: %s\n", SjisToUtf8(problem).c_str());
      return 1;
    }
    // The process objects are created, and an older database is converted, before each command
    // other than help runs.
    CreateProcessObjects();
    ConvertOlderDatabase();
    // The status starts at 1, so a command that throws exits with 1.
    int status = 1;
    try {
      status = command.run(args);
      // stdout is flushed only when the command returns normally.
      std::fflush(stdout);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "mizunara-cli %s: %s\n", name.c_str(), SjisToUtf8(e.what()).c_str());  // core texts are CP932
    }
    // This runs after both a normal return and a caught exception. It is not reached on the
    // earlier exits, which happen before `CreateProcessObjects`.
    EndProcessObjectsAtExit();
    return status;
  }
  // A name that matches no entry gives status 2.
  return UsageError("unknown command " + name + " (try --help)");
}
