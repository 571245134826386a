/*
 * Turns one command line into one call of a command function and an exit status. main puts a
 * StandardOutputBuffer behind std::cout, then Run describes the subcommands to CLI11, which fills
 * Run's local variables by reference, and hands them to the command that was parsed. Finished
 * writes out what is still buffered and may replace the status, so a failed write counts even
 * after a command has returned. A standard exception that escapes a command ends in main as one
 * line on standard error and status 1.
 */
#include <CLI/CLI.hpp>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <vector>

#include "formats/nearest_name.h"
#include "ormtool/check_command.h"
#include "ormtool/crunch_commands.h"
#include "ormtool/pack_command.h"
#include "ormtool/picture_command.h"
#include "ormtool/standard_output.h"
#include "ormtool/text_command.h"
#include "ormtool/unpack_command.h"

namespace {
// The --from/--to options of the screen commands.
void AddScreenFormOptions(CLI::App& command, std::string& from, std::string& to, bool& nul_unwritten) {
  // The check refuses other words while parsing, so ScreenFormNamed is later given one of these
  // three or is not called.
  command.add_option("--from", from, "the input's form: screen, dump or crunched (else by extension)")
      ->check(CLI::IsMember({"screen", "dump", "crunched"}));
  command.add_option("--to", to, "the output's form: screen, dump or crunched (else by extension)")
      ->check(CLI::IsMember({"screen", "dump", "crunched"}));
  command.add_flag("--nul-unwritten", nul_unwritten,
                   "in a dump, read character 0 in attribute 0 at the end of a row as unwritten");
}

// CLI11 keeps references to these fields and sets them while parsing, so the options must outlive
// the parse.
void AddPackOptions(CLI::App& command, PackOptions& options) {
  command.add_flag("--wrap", options.wrap, "break body lines longer than the reader's 63 columns at spaces");
  command.add_flag("--strict", options.strict, "refuse on a warning as on a problem");
}

// A first word that is no command is most often a misspelt one: name the
// nearest, where CLI11 would only say that a command is required.
bool RefuseUnknownCommand(const CLI::App& app, int argc, char** argv) {
  // A leading dash marks an option such as --help, which is left to CLI11. An empty first word
  // goes on and is refused like an unknown command.
  if (argc < 2 || argv[1][0] == '-') return false;
  std::vector<std::string> names;
  // With an empty filter CLI11 returns the subcommands that were added, while the overload without
  // arguments returns those already parsed, which are none at this point.
  for (const CLI::App* command : app.get_subcommands({})) names.push_back(command->get_name());
  for (const std::string& name : names) {
    if (name == argv[1]) return false;
  }
  const auto nearest = formats::NearestName(argv[1], names, formats::NameSlips::kAThird);
  std::cerr << "ormtool: there is no command \"" << argv[1] << "\""
            << (nearest ? "; did you mean \"" + *nearest + "\"?" : "")
            << " (ormtool --help lists them)\n";
  return true;
}

// An empty string means the option was not given, so that form keeps its default and the
// conversion can go by the extension.
ScreenConversionOptions ScreenOptions(const std::string& from, const std::string& to, bool nul_unwritten) {
  ScreenConversionOptions options;
  if (!from.empty()) options.InputForm = ScreenFormNamed(from);
  if (!to.empty()) options.OutputForm = ScreenFormNamed(to);
  options.TrailingNulsUnwritten = nul_unwritten;
  return options;
}
}  // namespace

namespace {
// The variables declared between the subcommands are what CLI11 writes to, so they stay in this
// scope until the parse and the dispatch are done.
int Run(int argc, char** argv) {
  CLI::App app{"ormtool: builds an ormnews issue's data file and artwork from editable sources"};
  // Exactly one subcommand is required, so one of the parsed() tests at the end holds after a
  // successful parse.
  app.require_subcommand(1);
  app.footer(
      "The manual page ormtool(1) tells the whole of it: man ormtool, installed in\n"
      "share/man/man1 beside bin/ormtool (in the sources: man -l docs/man/ormtool.1).");

  std::string pack_directory, pack_output = "NEWS0009.ORM";
  CLI::App* pack = app.add_subcommand("pack", "Pack an issue folder (issue.toml and its texts) into a data file");
  pack->add_option("directory", pack_directory, "the issue folder")->required();
  pack->add_option("-o,--output", pack_output, "the data file to write")->capture_default_str();
  // pack and check take the same flags but fill separate objects, so neither sees the other's
  // values.
  PackOptions pack_options, check_options;
  AddPackOptions(*pack, pack_options);

  std::string unpack_file, unpack_directory;
  bool unpack_force = false;
  CLI::App* unpack = app.add_subcommand(
      "unpack", "Turn a data file back into an issue folder: issue.toml and one UTF-8 text per article");
  unpack->add_option("file", unpack_file, "the data file to read")->required();
  unpack->add_option("-o,--output", unpack_directory, "the issue folder to write")->required();
  unpack->add_flag("-f,--force", unpack_force, "write over an issue.toml that is already there");

  std::string check_file;
  CLI::App* check = app.add_subcommand(
      "check", "Report what the reader would cut, skip or refuse in a data file, with file offsets, or in an issue folder");
  check->add_option("file", check_file, "the data file or issue folder to check")->required();
  AddPackOptions(*check, check_options);

  std::string text_file, text_output;
  CLI::App* text = app.add_subcommand(
      "text", "Write the issue as UTF-8 text in reading order, every article as the reader shows it");
  text->add_option("file", text_file, "the data file to read")->required();
  text->add_option("-o,--output", text_output, "the text file to write (else standard output)");

  std::string screen_in, screen_out, from, to;
  bool nul_unwritten = false;
  CLI::App* crunch = app.add_subcommand("crunch", "Crunch a text screen (source form or raw 80x25 dump) into a stream");
  CLI::App* uncrunch = app.add_subcommand("uncrunch", "Turn a crunched stream back into the source form or a raw dump");
  CLI::App* screen = app.add_subcommand("screen", "Convert a text screen between the source form, a raw dump and a stream");
  // The three screen commands can share their variables because only one command is parsed in a
  // run.
  for (CLI::App* command : {crunch, uncrunch, screen}) {
    command->add_option("input", screen_in, "the screen to read")->required();
    command->add_option("output", screen_out, "the screen to write")->required();
    AddScreenFormOptions(*command, from, to, nul_unwritten);
  }

  std::string picture_in, picture_out;
  CLI::App* picture = app.add_subcommand("picture", "Convert an indexed 320x200 PNG to a picture block (.pic), or back");
  picture->add_option("input", picture_in, "the picture to read")->required();
  picture->add_option("output", picture_out, "the picture to write")->required();

  // This has to follow the last add_subcommand, or a valid command would be taken for a misspelt
  // one, and precede the parse, which would answer with its own message.
  if (RefuseUnknownCommand(app, argc, argv)) return static_cast<int>(CLI::ExitCodes::ExtrasError);
  // The macro returns from Run on a parse error, and also after --help, with the exit code CLI11
  // chooses.
  CLI11_PARSE(app, argc, argv);
  // The option strings are filled only by the parse, so the conversion options cannot be built
  // earlier.
  const ScreenConversionOptions screen_options = ScreenOptions(from, to, nul_unwritten);
  if (pack->parsed()) return RunPack(pack_directory, pack_output, std::cerr, pack_options);
  if (unpack->parsed()) return RunUnpack(unpack_file, unpack_directory, unpack_force, std::cout, std::cerr);
  if (check->parsed()) return RunCheck(check_file, std::cout, std::cerr, check_options);
  if (text->parsed()) return RunText(text_file, text_output, std::cout, std::cerr);
  if (crunch->parsed()) return RunCrunch(screen_in, screen_out, screen_options, std::cerr);
  if (uncrunch->parsed()) return RunUncrunch(screen_in, screen_out, screen_options, std::cerr);
  if (screen->parsed()) return RunScreenConvert(screen_in, screen_out, screen_options, std::cerr);
  if (picture->parsed()) return RunPicture(picture_in, picture_out, std::cerr);
  return 0;
}
}  // namespace

// What was printed on standard output and could not be written (a full
// disk, a closed pipe) ends the run with status 74, as it does the reader's.
constexpr int kOutputErrorStatus = 74;

// A write error replaces the command's status even when the command itself failed, for example 1
// becomes 74.
int Finished(int status, StandardOutputBuffer& output) {
  const int reason = output.Finish();
  if (reason == 0) return status;
  std::cerr << "ormtool: cannot write standard output: " << std::strerror(reason) << "\n";
  return kOutputErrorStatus;
}

// A file-system error that a command did not report itself still names the
// path and ends the run with a status, not an abort.
int main(int argc, char** argv) {
  StandardOutputBuffer output;
  std::streambuf* const stdio_output = std::cout.rdbuf(&output);
  // Restore is declared after output and so destroyed before it: std::cout gets its old buffer
  // back while the new one still exists, on a return as on an exception. Otherwise the flush of
  // std::cout at program exit would use a dead object.
  struct Restore {
    std::streambuf* buffer;
    ~Restore() { std::cout.rdbuf(buffer); }
  } restore{stdio_output};
  try {
    return Finished(Run(argc, argv), output);
  } catch (const std::filesystem::filesystem_error& error) {
    // This handler must stand before the one for std::exception, its base class. After either of
    // them Finished is skipped, and the destructor of output writes what is still held.
    std::cerr << "ormtool: " << error.path1().string() << ": " << error.code().message() << "\n";
  } catch (const std::exception& error) {
    std::cerr << "ormtool: " << error.what() << "\n";
  }
  return 1;
}
