/*
 * Turns the command line into a ReaderOptions or one error message. ParseReaderOptions walks the
 * arguments once, testing each against a chain of forms, with ValueOf picking out the --name=value
 * ones; the first bad argument ends the walk. Values are copied into strings, so the result does
 * not depend on argv. Options that exclude each other are compared after the walk, so their order
 * on the command line does not matter. A caller must look at the error first, since the options
 * may be half filled when it is set.
 */
#include "platform/hosts/options.h"

#include <array>
#include <charconv>
#include <string_view>

#include "platform/hosts/place/reader_place.h"

const char* const kReaderUsage =
    "usage: ormnews [--host=auto|window|terminal|headless|web] [-C DIR]\n"
    "               [--keys=SCRIPT | --keys-file=FILE] [--dump=FILE] [--screenshot=FILE]\n"
    "               [--mouse | --no-mouse] [--scale=N] [--fullscreen] [--open=S.I[.L]]\n"
    "               [--resume] [--help] [--version] [PATH]\n"
    "\n"
    "Reads issue 9 from NEWS0009.ORM in the current directory (or DIR), or from\n"
    "PATH: a data file of any name, or a folder that holds NEWS0009.ORM.\n"
    "Without options it starts in a window where a display can be opened, else in\n"
    "the terminal. A key script (keys such as Enter, Down, A-x, C-PgUp; Down,Down\n"
    "typed ahead; wait:MS; snap; shot:FILE.png; with --mouse also move:DX,DY, ldown,\n"
    "lup, rdown, rup) drives the reader instead of a person; --dump writes JSON\n"
    "snapshots of the screen. --open=3.2.40 goes past the title to item 2 of section 3\n"
    "with its line 40 at the top, by the keys a person would type; --resume goes\n"
    "where the reader last was in this issue.\n"
    "\n"
    "The manual pages ormnews(1) and ormtool(1) tell the whole of it: man ormnews,\n"
    "installed in share/man/man1 beside bin/ormnews (in the sources: man -l docs/man/ormnews.1).\n";

namespace {
struct HostName {
  std::string_view name;
  HostKind kind;
};
// ParseReaderOptions searches this table for the --host value; its error message and the usage
// text name the hosts separately, so a new entry has to be added there too.
constexpr auto kHostNames = std::to_array<HostName>({{"auto", HostKind::Auto},
                                                    {"window", HostKind::Window},
                                                    {"terminal", HostKind::Terminal},
                                                    {"headless", HostKind::Headless},
                                                    {"web", HostKind::Web}});
static_assert(kHostNames.size() == 5);

// The '=' must follow the name directly, so --keys does not claim --keys-file=a. An empty value
// counts: --dump= gives an empty string, while a bare --dump gives nothing and ends as an unknown
// option. The view points into the argument.
std::optional<std::string_view> ValueOf(std::string_view argument, std::string_view option) {
  if (argument.size() > option.size() && argument.starts_with(option) &&
      argument[option.size()] == '=') {
    return argument.substr(option.size() + 1);
  }
  return std::nullopt;
}
}  // namespace

OptionsParse ParseReaderOptions(int argc, const char* const* argv) {
  OptionsParse result;
  ReaderOptions& options = result.options;
  bool options_ended = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // A lone - counts as a path, and after -- so does everything else, even -C.
    if (options_ended || !argument.starts_with('-') || argument == "-") {
      if (options.issue_path) {
        result.error = "give one issue, not both '" + *options.issue_path + "' and '" +
                       std::string(argument) + "'";
        return result;
      }
      options.issue_path = std::string(argument);
    } else if (argument == "--") {
      options_ended = true;
    } else if (const auto value = ValueOf(argument, "--host")) {
      bool known = false;
      for (const HostName& host : kHostNames) {
        if (host.name == *value) {
          options.host = host.kind;
          known = true;
        }
      }
      if (!known) {
        result.error = "unknown host '" + std::string(*value) +
                       "' in --host (choose auto, window, terminal, headless or web)";
        return result;
      }
    } else if (argument == "-C" || argument == "--directory") {
      if (i + 1 >= argc) {
        result.error = "option " + std::string(argument) + " needs a directory";
        return result;
      }
      // The next argument is taken as the directory whatever it looks like, and the loop then
      // skips it.
      options.directory = argv[++i];
    } else if (argument.starts_with("-C") && argument.size() > 2) {
      // The joined form: -Cnews gives news.
      options.directory = std::string(argument.substr(2));
    } else if (const auto value = ValueOf(argument, "--keys")) {
      options.keys = std::string(*value);
    } else if (const auto value = ValueOf(argument, "--keys-file")) {
      options.keys_file = std::string(*value);
    } else if (const auto value = ValueOf(argument, "--dump")) {
      options.dump_file = std::string(*value);
    } else if (const auto value = ValueOf(argument, "--screenshot")) {
      options.screenshot_file = std::string(*value);
    } else if (const auto value = ValueOf(argument, "--open")) {
      // ParsePlace serves only as a check here; the text itself is stored.
      if (!ParsePlace(*value)) {
        result.error = "bad --open '" + std::string(*value) +
                       "' (a section and an item as the menu numbers them, and a line if you like: 3.2 or 3.2.40)";
        return result;
      }
      options.open_place = std::string(*value);
    } else if (const auto value = ValueOf(argument, "--scale")) {
      int scale = 0;
      const auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), scale);
      // from_chars must consume the whole text: 2x stops at x and is refused, as are 0, 17 and a
      // number too large for int.
      if (error != std::errc() || end != value->data() + value->size() || scale < 1 || scale > 16) {
        result.error = "bad --scale '" + std::string(*value) + "' (a whole number from 1 to 16)";
        return result;
      }
      options.scale = scale;
    } else if (argument == "--mouse") {
      options.mouse = true;
    } else if (argument == "--no-mouse") {
      // The last of --mouse and --no-mouse wins; with neither, the option stays unset.
      options.mouse = false;
    } else if (argument == "--resume") {
      options.resume = true;
    } else if (argument == "--fullscreen") {
      options.fullscreen = true;
    } else if (argument == "--help" || argument == "-h") {
      // Parsing goes on after --help, so a bad argument further along still yields an error.
      options.help = true;
    } else if (argument == "--version") {
      options.version = true;
    } else {
      result.error = "unknown option '" + std::string(argument) + "'";
      return result;
    }
  }
  if (options.keys && options.keys_file) {
    result.error = "give --keys or --keys-file, not both";
  } else if (options.open_place && options.resume) {
    result.error = "give --open or --resume, not both";
  } else if (options.issue_path && options.directory) {
    result.error = "give an issue PATH or -C DIR, not both";
  }
  return result;
}
