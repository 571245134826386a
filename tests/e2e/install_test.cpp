// `cmake --install` and what it puts in place: the programs reading the
// installed sample issue from a read-only tree, the desktop entry, the
// manual pages, the icons and the bash completion.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

#include "hosts/display/golden_image.h"
#include "support/child_process.h"
#include "support/as_other_user.h"
#include "support/dump_reader.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;
// Without the newline, which the comparison adds.
constexpr const char* kSlogan = "Orm '92 - Innovation where others are grossly mutilated!";
constexpr const char* kCompletionLoader = "/usr/share/bash-completion/bash_completion";

// The build installed into a fresh folder: with a DESTDIR under the prefix
// /usr as a package is staged, or straight into a prefix.
struct Installed {
  // With the temporary folder at /tmp/x, Staged puts the reader at /tmp/x/tree/usr/bin/ormnews and
  // Prefix at /tmp/x/tree/bin/ormnews.
  enum class Kind { Staged, Prefix };
  // Runs the installation at once but does not judge it: googletest's fatal assertions cannot be
  // used in a constructor. Each test therefore asserts result.exit_code before it touches the
  // tree.
  explicit Installed(Kind kind) {
    fs::create_directories(dir.path() + "/tree");
    const std::string tree = dir.path() + "/tree";
    // Where the files really are, which for Staged differs from the "/usr" that cmake is told:
    // DESTDIR is put in front of it.
    prefix = kind == Kind::Staged ? tree + "/usr" : tree;
    result = RunProcess({ORM_CMAKE_COMMAND, "--install", ORM_BUILD_DIR, "--prefix",
                         kind == Kind::Staged ? "/usr" : tree},
                        kind == Kind::Staged ? std::vector<std::string>{"DESTDIR=" + tree}
                                             : std::vector<std::string>{});
  }
  std::string At(const std::string& path) const { return prefix + "/" + path; }
  TempDir dir;
  std::string prefix;
  ProcessResult result;
};

// A program on PATH, by its full name.
std::string Tool(const std::string& name) {
  // A std::string must not be built from a null pointer, so an unset PATH is read as an empty one.
  std::istringstream path(std::getenv("PATH") != nullptr ? std::getenv("PATH") : "");
  for (std::string folder; std::getline(path, folder, ':');) {
    // The first folder with an executable of that name wins, as in a shell. When none has it, the
    // bare name is returned.
    if (access((folder + "/" + name).c_str(), X_OK) == 0) return folder + "/" + name;
  }
  return name;
}

// Takes away the owner's write bit and leaves the other bits as they are, so programs still run
// and folders can still be entered. The tree itself comes last and separately, because the
// recursive iterator yields only what is below it.
void MakeReadOnly(const std::string& tree) {
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(tree)) {
    fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::remove);
  }
  fs::permissions(tree, fs::perms::owner_write, fs::perm_options::remove);
}

TEST(Installing, TheInstalledReaderReadsTheInstalledSampleFromAReadOnlyTree) {
  Installed installed(Installed::Kind::Staged);
  ASSERT_EQ(installed.result.exit_code, 0) << installed.result.err;
  const std::string sample = installed.At("share/ormnews/NEWS0009.ORM");
  ASSERT_TRUE(fs::is_regular_file(sample));
  const std::string runs = installed.dir.path() + "/runs", work = installed.dir.path() + "/work";
  fs::create_directories(runs);
  fs::create_directories(work);
  // runs takes the dump and the reader's temporary files; work is the current folder and lets
  // nobody but root write.
  chmod(runs.c_str(), 0777);
  chmod(work.c_str(), 0555);
  // Lets the other user pass through to the tree, runs and work.
  chmod(installed.dir.path().c_str(), 0755);
  // Taken before the reader runs, to be compared with the same listing afterwards.
  const std::set<std::string> shared = FolderEntries(installed.At("share/ormnews"));
  // Only the tree is locked; runs lies beside it and stays writable.
  MakeReadOnly(installed.dir.path() + "/tree");
  const std::string dump = runs + "/d.jsonl";
  // Not root: the read-only modes hold.
  const int status = RunAsUnprivileged([&] {
    if (chdir(work.c_str()) != 0) return 101;
    // With TMPDIR pointing at runs, temporary files that the reader leaves behind would show up
    // there beside the dump, and the listing below would fail.
    const ProcessResult run = RunProcess({installed.At("bin/ormnews"), "--host=headless", sample,
                                          "--keys=Enter Enter snap Esc Esc", "--dump=" + dump},
                                         {"TMPDIR=" + runs});
    // 100 marks wrong output; otherwise the reader's own exit code is passed on. A status of 0
    // thus vouches for both.
    return run.out == std::string(kSlogan) + "\n" && run.err.empty() ? run.exit_code : 100;
  });
  EXPECT_EQ(status, 0);
  const std::vector<nlohmann::json> snapshots = ReadDump(dump);
  // One snapshot comes from the "snap" key, and the last one carries the exit code. The count is
  // fatal because both are indexed below.
  ASSERT_EQ(snapshots.size(), 2u);
  // The first article of the sample, in its frame.
  EXPECT_NE(snapshots[0]["text"].dump().find("Welcome aboard"), std::string::npos) << snapshots[0]["text"];
  EXPECT_EQ(snapshots[1]["exit_code"], 0);
  EXPECT_EQ(FolderEntries(runs), std::set<std::string>{"d.jsonl"}) << "the run folder is gone";
  EXPECT_EQ(FolderEntries(installed.At("share/ormnews")), shared) << "nothing was written there";
  EXPECT_TRUE(FolderEntries(work).empty());
}

// Without an issue, the installed reader's sentence offers the installed
// sample, not the build tree's.
TEST(Installing, TheInstalledReaderOffersTheInstalledSample) {
  Installed installed(Installed::Kind::Prefix);
  ASSERT_EQ(installed.result.exit_code, 0) << installed.result.err;
  // A fresh folder given with -C, so that there is no issue for the reader to find.
  TempDir empty;
  const ProcessResult run = RunProcess({installed.At("bin/ormnews"), "--host=headless", "-C", empty.path(), "--keys=Enter"});
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_NE(run.err.find("(the sample issue is installed: ormnews " + installed.At("share/ormnews/NEWS0009.ORM") +
                         ")."),
            std::string::npos)
      << run.err;
  EXPECT_EQ(run.err.find("run.sh"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("build/"), std::string::npos) << run.err;
}

// --host=web hands the installed page to the desktop's opener, or says where
// it is: without a desktop, and as root, whom a browser refuses.
TEST(Installing, TheInstalledReaderOpensTheInstalledPageOrSaysWhereItIs) {
  Installed installed(Installed::Kind::Prefix);
  ASSERT_EQ(installed.result.exit_code, 0) << installed.result.err;
  const std::string page = installed.At("share/ormnews/ormnews.html");
  // A build without emscripten installs no page; the reader only needs one there.
  if (!fs::exists(page)) installed.dir.Write("tree/share/ormnews/ormnews.html", "<!doctype html>");
  // An opener that notes what it was given.
  const std::string bin = installed.dir.path() + "/opener", noted = installed.dir.path() + "/opened";
  fs::create_directories(bin);
  // The script appends each argument on a line of its own. A second opening or an extra argument
  // would leave more than the single line that the last check compares with.
  installed.dir.Write("opener/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + noted + "'\n");
  chmod((bin + "/xdg-open").c_str(), 0755);
  // The opener runs as the other user further down and has to create its note in this folder.
  chmod(installed.dir.path().c_str(), 0777);
  // The test's folder comes first, so its xdg-open is found before the machine's own.
  const std::string path = bin + ":" + (std::getenv("PATH") != nullptr ? std::getenv("PATH") : "");
  const std::string told = "The page is " + page + ": open it in a browser (it needs no server).\n";

  // Both display variables are emptied, so a desktop on the machine running the test cannot leak
  // in.
  const ProcessResult no_desktop =
      RunProcess({installed.At("bin/ormnews"), "--host", "web"}, {"DISPLAY=", "WAYLAND_DISPLAY=", "PATH=" + path});
  EXPECT_EQ(no_desktop.exit_code, 0) << no_desktop.err;
  EXPECT_EQ(no_desktop.out, told);
  const ProcessResult as_root = RunProcess({installed.At("bin/ormnews"), "--host=web"}, {"DISPLAY=:0", "PATH=" + path});
  if (geteuid() == 0) {
    EXPECT_EQ(as_root.exit_code, 0) << as_root.err;
    EXPECT_EQ(as_root.out, told);
  }
  EXPECT_FALSE(fs::exists(noted)) << "nothing was opened";

  const std::string issue = installed.At("share/ormnews/NEWS0009.ORM");
  const int status = RunAsUnprivileged([&] {
    // With a display and without root rights the page is opened. Since an issue was named as well,
    // the reader must explain that the page does not load it by itself.
    const ProcessResult run = RunProcess({installed.At("bin/ormnews"), "--host=web", issue},
                                         {"DISPLAY=:0", "PATH=" + path});
    const bool said = run.out == "The page reads the issue it carries; to read " + issue +
                                     ", drop it on the page or pick it with \"Open an issue\u2026\".\n";
    return said && run.err.empty() ? run.exit_code : 100;
  });
  EXPECT_EQ(status, 0);
  // Exactly one argument, handed over once: the page, and not the issue.
  EXPECT_EQ(installed.dir.Read("opened"), page + "\n");
}

TEST(Installing, IconsAreDrawnAtTheUsualSizes) {
  Installed installed(Installed::Kind::Staged);
  ASSERT_EQ(installed.result.exit_code, 0) << installed.result.err;
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    // ReadPng fills either the picture or the error text. The assertion is fatal because the size
    // of a picture that was not read says nothing.
    RgbImage icon;
    std::string error;
    ASSERT_TRUE(ReadPng(installed.At("share/icons/hicolor/" + name + "/apps/ormnews.png"), icon, error))
        << error;
    EXPECT_EQ(icon.width, size);
    EXPECT_EQ(icon.height, size);
    // Drawn from the picture, not left blank.
    EXPECT_GT(std::set<uint8_t>(icon.rgb.begin(), icon.rgb.end()).size(), 8u) << name;
  }
}

// The Exec line as a launcher reads it: the string's escapes undone, then
// split into arguments, double quotes keeping spaces and a backslash taking
// the next character; %f becomes the file, or nothing.
std::vector<std::string> ExecArguments(const std::string& exec, const std::optional<std::string>& file) {
  // First pass: the escapes of a desktop entry string. It must come before the splitting, as both
  // levels use the backslash: four of them inside double quotes become two here and one in the
  // second pass.
  std::string value;
  for (std::size_t i = 0; i < exec.size(); ++i) {
    // A backslash at the very end has nothing to escape and is kept as it is.
    if (exec[i] == '\\' && i + 1 < exec.size()) {
      const char next = exec[++i];
      // \s, \n and \t become a space, a newline and a tab; any other character stands for itself,
      // so "\\" gives one backslash.
      value += next == 's' ? ' ' : next == 'n' ? '\n' : next == 't' ? '\t' : next;
    } else {
      value += exec[i];
    }
  }
  std::vector<std::string> arguments;
  std::string argument;
  // any tells an empty argument from no argument: "" between spaces yields an empty string, while
  // two spaces in a row yield nothing.
  bool quoted = false, any = false;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    // Only inside quotes does a backslash take the next character; outside it reaches the last
    // branch and is kept.
    if (quoted && c == '\\' && i + 1 < value.size()) {
      argument += value[++i];
    } else if (c == '"') {
      quoted = !quoted;
      // Set by the quote itself, so that a pair of quotes with nothing in it still counts as an
      // argument.
      any = true;
    } else if (c == ' ' && !quoted) {
      if (any) arguments.push_back(argument);
      argument.clear();
      any = false;
    } else {
      argument += c;
      any = true;
    }
  }
  // No space follows the last argument, so it is added here.
  if (any) arguments.push_back(argument);
  // The launcher looks the program up on PATH.
  std::vector<std::string> expanded = {Tool(arguments.at(0))};
  // The program's name has been looked up already; what is left are its arguments.
  arguments.erase(arguments.begin());
  for (const std::string& a : arguments) {
    // Only an argument that is exactly %f is replaced. The file goes in after the splitting, so a
    // path with spaces remains one argument; without a file the %f disappears.
    if (a != "%f") expanded.push_back(a);
    else if (file) expanded.push_back(*file);
  }
  return expanded;
}

TEST(Installing, TheDesktopEntryIsValidAndOpensTheSampleOrTheFileGiven) {
  if (!OnPath("desktop-file-validate")) {
    GTEST_SKIP() << "desktop-file-validate is not installed (Debian package desktop-file-utils)";
  }
  Installed installed(Installed::Kind::Prefix);
  ASSERT_EQ(installed.result.exit_code, 0) << installed.result.err;
  const std::string entry = installed.At("share/applications/ormnews.desktop");
  const ProcessResult validated = RunProcess({Tool("desktop-file-validate"), entry});
  EXPECT_EQ(validated.exit_code, 0);
  // Even a mere hint from the validator fails the test: it has to print nothing at all.
  EXPECT_EQ(validated.out + validated.err, "");

  const std::string text = installed.dir.Read("tree/share/applications/ormnews.desktop");
  // The newline in front ties the key to the start of a line, so TryExec= does not match.
  const std::size_t exec_at = text.find("\nExec=");
  ASSERT_NE(exec_at, std::string::npos);
  // Six is the length of "\nExec=", its newline included: a match at 100 puts the value at 106.
  const std::size_t exec_from = exec_at + 6;
  const std::string exec = text.substr(exec_from, text.find('\n', exec_from) - exec_from);
  // Started where there is neither a display nor a terminal, the reader gets
  // as far as its host: the issue it was given was there.
  const std::vector<std::string> no_display = {"DISPLAY=", "WAYLAND_DISPLAY=", "TERM=dumb"};
  const ProcessResult sample = RunProcess(ExecArguments(exec, std::nullopt), no_display);
  EXPECT_EQ(sample.exit_code, 64) << sample.err;
  EXPECT_NE(sample.err.find("no display could be opened"), std::string::npos) << sample.err;
  // The space is deliberate: the error must quote the path whole, which it can only do if the path
  // arrived as one argument.
  const std::string missing = installed.dir.path() + "/not here.orm";
  const ProcessResult given = RunProcess(ExecArguments(exec, missing), no_display);
  EXPECT_EQ(given.exit_code, 66);
  EXPECT_EQ(given.err, "ormnews: there is no issue at " + missing + ": No such file or directory\n");
}

// What a command's help lists: its options, and for ormtool its commands.
std::vector<std::string> HelpNames(const std::string& help) {
  std::vector<std::string> names;
  std::string word;
  // The added space closes the last word, which would otherwise never be looked at.
  // "--host=window|web" splits into "--host", "window" and "web", and only the first is kept.
  for (const char c : help + " ") {
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '-') {
      word += c;
      continue;
    }
    // A lone "-" and a bare "--" are punctuation, not options. Words without a dash are dropped,
    // so command names have to be read from the help separately.
    if (word.size() > 1 && word[0] == '-' && word != "--") names.push_back(word);
    word.clear();
  }
  return names;
}

std::string RenderedPage(const std::string& page) {
  // -l reads the page from the given file instead of searching the manual path. cat as the pager
  // keeps man from waiting for a key, and the fixed width makes line breaks the same on every
  // terminal. Warnings go to standard error, which has to stay empty.
  const ProcessResult shown = RunProcess({Tool("man"), "--warnings", "-l", page}, {"MANPAGER=cat", "MANWIDTH=80"});
  EXPECT_EQ(shown.exit_code, 0) << page;
  EXPECT_EQ(shown.err, "") << page;
  return shown.out;
}

TEST(Installing, TheManualPagesRenderWithoutWarningsAndCoverEveryOption) {
  const std::string pages = std::string(ORM_SOURCE_DIR) + "/docs/man/";
  for (const char* page : {"ormnews.1", "ormtool.1"}) {
    // -ww turns on all of groff's warnings and -z suppresses the formatted page, so only the
    // complaints are left to check.
    const ProcessResult checked = RunProcess({Tool("groff"), "-ww", "-man", "-Tutf8", "-z", pages + page});
    EXPECT_EQ(checked.exit_code, 0);
    EXPECT_EQ(checked.err, "") << page;
  }
  const std::string ormnews_page = RenderedPage(pages + "ormnews.1");
  for (const char* section : {"OPTIONS", "KEY SCRIPT", "EXIT STATUS", "FILES", "ENVIRONMENT"}) {
    EXPECT_NE(ormnews_page.find(section), std::string::npos) << section;
  }
  const ProcessResult reader_help = RunProcess({ORM_READER_BINARY, "--help"});
  // Where the page is, and how to read it.
  EXPECT_NE(reader_help.out.find("man ormnews"), std::string::npos);
  EXPECT_NE(reader_help.out.find("share/man/man1"), std::string::npos);
  // The options come from the program's own help, so a newly added one fails here until the manual
  // page mentions it.
  for (const std::string& option : HelpNames(reader_help.out)) {
    EXPECT_NE(ormnews_page.find(option), std::string::npos) << "ormnews.1 leaves out " << option;
  }

  const std::string ormtool_page = RenderedPage(pages + "ormtool.1");
  const ProcessResult tool_help = RunProcess({ORM_TOOL_BINARY, "--help"});
  EXPECT_NE(tool_help.out.find("man ormtool"), std::string::npos);
  EXPECT_NE(tool_help.out.find("share/man/man1"), std::string::npos);
  // Each listed command: "  name  what it does", after "Subcommands:".
  std::istringstream listed(tool_help.out.substr(tool_help.out.find("Subcommands:")));
  int command_count = 0;
  for (std::string line; std::getline(listed, line);) {
    // Command names stand after exactly two spaces. Lines indented further continue a description
    // and are skipped.
    if (!line.starts_with("  ") || line[2] == ' ') continue;
    // For "  pack  ..." the next space is at 6, and 6 - 2 = 4 characters give "pack".
    const std::string command = line.substr(2, line.find(' ', 2) - 2);
    ++command_count;
    // The space after the name keeps a longer word that begins with it from counting as a mention.
    EXPECT_NE(ormtool_page.find(command + " "), std::string::npos) << "ormtool.1 leaves out " << command;
    const ProcessResult help = RunProcess({ORM_TOOL_BINARY, command, "--help"});
    for (const std::string& option : HelpNames(help.out)) {
      EXPECT_NE(ormtool_page.find(option), std::string::npos)
          << "ormtool.1 leaves out " << command << " " << option;
    }
  }
  // Keeps the loop from passing because it matched no lines. The number has to change whenever a
  // command is added or removed.
  EXPECT_EQ(command_count, 8);
}

// The completions a script gives for the words of a command line, the last
// one being completed; COMP_WORDS split as bash splits them, at '=' too.
std::string Completions(const std::string& script, const std::vector<std::string>& words) {
  std::string array, line;
  for (const std::string& word : words) {
    // Single quotes keep bash from interpreting the words, so a word must not contain one itself.
    array += "'" + word + "' ";
    // Puts the command line back together as it was typed: no space before or after "=".
    // {"ormnews", "--host", "=", "w"} becomes "ormnews --host=w".
    line += word == "=" || (!line.empty() && line.back() == '=') ? word : (line.empty() ? "" : " ") + word;
  }
  // Does by hand what bash does on Tab: four words give COMP_CWORD 3, with the cursor at the end
  // of the line. "complete -p" then prints how the command was registered; sed picks the
  // function's name after -F, and the $(...) around it calls that function. The candidates it
  // leaves in COMPREPLY are printed one to a line. If anything before that fails, the shell exits
  // with 2.
  const std::string command =
      "source " + std::string(kCompletionLoader) + " && source '" + script + "' && COMP_WORDS=(" + array +
      ") && COMP_CWORD=" + std::to_string(words.size() - 1) + " && COMP_LINE='" + line +
      "' && COMP_POINT=${#COMP_LINE} || exit 2; $(complete -p " + words[0] +
      " | sed -E 's/.*-F ([^ ]+) .*/\\1/'); printf '%s\\n' \"${COMPREPLY[@]}\"";
  const ProcessResult run = RunProcess({Tool("bash"), "--norc", "-c", command});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  return run.out;
}

TEST(Installing, TheBashCompletionCompletesCommandsAndOptions) {
  // Checked before installing, as Completions cannot do without the loader.
  if (!fs::exists(kCompletionLoader)) GTEST_SKIP() << "bash-completion is not installed";
  Installed installed(Installed::Kind::Staged);
  ASSERT_EQ(installed.result.exit_code, 0) << installed.result.err;
  const std::string tool = installed.At("share/bash-completion/completions/ormtool");
  const std::string reader = installed.At("share/bash-completion/completions/ormnews");
  EXPECT_EQ(Completions(tool, {"ormtool", "pa"}), "pack\n");
  // The order matters as well, since the whole output is compared.
  EXPECT_EQ(Completions(tool, {"ormtool", "c"}), "check\ncrunch\n");
  EXPECT_EQ(Completions(tool, {"ormtool", "unpack", "x", "--f"}), "--force\n");
  // Stands for "ormtool screen --from=d": the value after "=" is completed as a word of its own.
  EXPECT_EQ(Completions(tool, {"ormtool", "screen", "--from", "=", "d"}), "dump\n");
  EXPECT_EQ(Completions(reader, {"ormnews", "--host", "=", "w"}), "window\nweb\n");
  EXPECT_EQ(Completions(reader, {"ormnews", "--no"}), "--no-mouse\n");
}
// Every host --help names is in the manual's synopsis and its OPTIONS, and
// the completion offers it.
TEST(Installing, TheManualAndTheCompletionListEveryHost) {
  if (!fs::exists(kCompletionLoader)) GTEST_SKIP() << "bash-completion is not installed";
  const ProcessResult help = RunProcess({ORM_READER_BINARY, "--help"});
  // Seven is the length of "--host=". The list ends at the closing bracket, so "[--host=a|b]"
  // would give "a|b".
  const std::size_t from = help.out.find("--host=") + 7;
  const std::string hosts = help.out.substr(from, help.out.find(']', from) - from);
  // Stops here if the help's layout changed and the cut went wrong; the comparisons below would
  // otherwise fail for a misleading reason.
  ASSERT_NE(hosts.find("web"), std::string::npos) << hosts;
  const std::string page = RenderedPage(std::string(ORM_SOURCE_DIR) + "/docs/man/ormnews.1");
  // The same hosts in the same order, with the bracket right behind them: a host added to the help
  // alone fails here.
  EXPECT_NE(page.find("[--host=" + hosts + "]"), std::string::npos) << "the synopsis";
  // The newline makes the list end there, so the manual cannot name more hosts than the help.
  EXPECT_NE(page.find("--host=" + hosts + "\n"), std::string::npos) << "the options";
  // The empty last word stands for a cursor right after "=", where every host has to be offered.
  const std::string offered =
      Completions(std::string(ORM_SOURCE_DIR) + "/install/completion.bash", {"ormnews", "--host", "=", ""});
  std::string expected = hosts;
  // Completions prints one candidate to a line, so the bars become newlines. The order must agree
  // too.
  std::replace(expected.begin(), expected.end(), '|', '\n');
  EXPECT_EQ(offered, expected + "\n");
}
// The metainfo passes appstreamcli with no error or warning, and what it
// names is what the tree holds: the desktop entry, both programs, the file type.
TEST(Installing, TheMetainfoIsValidAndNamesWhatIsInstalled) {
  if (!OnPath("appstreamcli")) GTEST_SKIP() << "appstreamcli is not installed (Debian package appstream)";
  Installed installed(Installed::Kind::Staged);
  ASSERT_EQ(installed.result.exit_code, 0) << installed.result.err;
  const std::string metainfo = installed.At("share/metainfo/org.ormnews.ormnews.metainfo.xml");
  // --no-net keeps appstreamcli from looking up web addresses, so the test needs no network;
  // --pedantic makes it report small matters too.
  const ProcessResult validated = RunProcess({Tool("appstreamcli"), "validate", "--no-net", "--pedantic", metainfo});
  EXPECT_EQ(validated.exit_code, 0) << validated.out << validated.err;
  EXPECT_NE(validated.out.find("Validation was successful"), std::string::npos) << validated.out;
  EXPECT_EQ(validated.out.find("W:"), std::string::npos) << validated.out;
  EXPECT_EQ(validated.out.find("E:"), std::string::npos) << validated.out;
  const std::string text = installed.dir.Read("tree/usr/share/metainfo/org.ormnews.ormnews.metainfo.xml");
  // Collects the text between each opening and the next closing string, in file order:
  // "<binary>ormnews</binary>" gives "ormnews". When the opening string does not occur, the list
  // is empty.
  const auto between = [&text](const std::string& open, const std::string& close) {
    std::vector<std::string> found;
    for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
      const std::size_t from = at + open.size();
      found.push_back(text.substr(from, text.find(close, from) - from));
    }
    return found;
  };
  for (const std::string& desktop : between("<launchable type=\"desktop-id\">", "</launchable>")) {
    EXPECT_TRUE(fs::is_regular_file(installed.At("share/applications/" + desktop))) << desktop;
  }
  // Compares the whole list, order included, so a program missing from the metainfo is noticed
  // before the loop below looks for each one on disk.
  EXPECT_EQ(between("<binary>", "</binary>"), (std::vector<std::string>{"ormnews", "ormtool"}));
  for (const std::string& binary : between("<binary>", "</binary>")) {
    EXPECT_TRUE(fs::is_regular_file(installed.At("bin/" + binary))) << binary;
  }
  const std::string mime = installed.dir.Read("tree/usr/share/mime/packages/ormnews.xml");
  // A file type claimed in the metainfo must also be declared in the installed MIME description,
  // or the desktop would not know it.
  for (const std::string& type : between("<mediatype>", "</mediatype>")) {
    EXPECT_NE(mime.find("type=\"" + type + "\""), std::string::npos) << type;
  }
  // The first release entry in the file. This number has to move together with it.
  EXPECT_EQ(between("<release version=\"", "\"").at(0), "0.1.0");
}
}  // namespace
