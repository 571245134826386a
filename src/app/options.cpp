/*
 * Turns the command line into ReaderOptions, or into one sentence that says what is wrong with it.
 * ParseReaderOptions registers the options with CLI11, checks the raw words for forms the library
 * would read differently, and only then lets it parse a rewritten list. What the library left
 * over, empty file names and options that exclude each other are looked at last. The first problem
 * found ends the work, so a caller must look at the error before it uses the options, which may be
 * half filled.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/nearest_name.h"
#include "hosts/place/reader_place.h"

// Written by hand: an option or a choice added below does not show up here by itself.
const char* const kReaderUsage =
    "usage: ormnews [--host=auto|window|terminal|headless|web] [-C DIR]\n"
    "               [--keys=SCRIPT | --keys-file=FILE] [--dump=FILE] [--screenshot=FILE]\n"
    "               [--mouse | --no-mouse] [--scale=N] [--aspect=4:3|square] [--crt]\n"
    "               [--fullscreen] [--open=S.I[.L]] [--resume] [--help] [--version]\n"
    "               [--] [PATH | --watch ISSUE-FOLDER]\n"
    "\n"
    "Reads issue 9 from NEWS0009.ORM in the current directory (or DIR), or from\n"
    "PATH: a data file of any name, or a folder that holds NEWS0009.ORM.\n"
    "Without options it starts in a window where a display can be opened, else in\n"
    "the terminal. A key script (keys such as Enter, Down, A-x, C-PgUp; Down,Down\n"
    "typed ahead; wait:MS; snap; shot:FILE.png; with --mouse also move:DX,DY, ldown,\n"
    "lup, rdown, rup) drives the reader instead of a person; --dump writes JSON\n"
    "snapshots of the screen. An option's value follows it after = or as the next\n"
    "word (--host=headless, --host headless). --watch reads an issue's sources\n"
    "(issue.toml and its texts), packs them as ormtool does, and opens the reader\n"
    "again at the same place whenever one is saved; the script's watch step waits\n"
    "for that. --open=3.2.40 goes past the title to item 2 of section 3 with its\n"
    "line 40 at the top, by the keys a person would type; --resume goes where the\n"
    "reader last was in this issue.\n"
    "\n"
    "The manual pages ormnews(1) and ormtool(1) tell the whole of it: man ormnews,\n"
    "installed in share/man/man1 beside bin/ormnews (in the sources: man -l docs/man/ormnews.1).\n";

namespace {
template <typename Value>
struct Choice {
  std::string_view name;
  Value value;
};
// The names are matched exactly, capitals included, and are also the list an unknown value is
// answered with.
constexpr auto kHostChoices = std::to_array<Choice<HostKind>>({{"auto", HostKind::Auto},
                                                             {"window", HostKind::Window},
                                                             {"terminal", HostKind::Terminal},
                                                             {"headless", HostKind::Headless},
                                                             {"web", HostKind::Web}});
// A choice added to the table stops the build until this count is changed too.
static_assert(kHostChoices.size() == 5);
constexpr auto kAspectChoices =
    std::to_array<Choice<Aspect>>({{"4:3", Aspect::FourThree}, {"square", Aspect::Square}});
static_assert(kAspectChoices.size() == 2);

// An option whose value is one of a few names, each standing for a value of
// `target`; a name it does not know is answered with the names it does.
template <typename Value, std::size_t N>
CLI::Option* AddChoice(CLI::App& app, const std::string& name, Value& target,
                       const std::array<Choice<Value>, N>& choices, const std::string& what) {
  std::vector<std::string> names;
  for (const auto& choice : choices) names.emplace_back(choice.name);
  // The library keeps this check until it parses, after AddChoice has returned, so it holds copies
  // of the names. An empty string means the value is accepted; any other text is the error.
  const auto check = [names, what](const std::string& value) -> std::string {
    if (std::find(names.begin(), names.end(), value) != names.end()) return {};
    std::string message = "unknown " + what + " '" + value + "' (choose " + formats::ListedNames(names);
    if (const auto near = formats::NearestName(value, names, formats::NameSlips::kOneOrTwo)) {
      message += "; did you mean " + *near + "?";
    }
    return message + ")";
  };
  // The choices are copied but the target is held by reference, so it must outlive the parse. The
  // check has passed by then, so one of the names matches.
  return app.add_option_function<std::string>(name, [&target, choices](const std::string& value) {
              for (const auto& choice : choices) {
                if (choice.name == value) target = choice.value;
              }
            })
      ->check(CLI::Validator(check, what));
}

// An option whose value is a whole number from `low` to `high`.
CLI::Option* AddWholeNumber(CLI::App& app, const std::string& name, int& target, int low, int high) {
  const std::string range = "a whole number from " + std::to_string(low) + " to " + std::to_string(high);
  const auto check = [low, high, range](const std::string& value) -> std::string {
    int number = 0;
    // The whole word must be digits that fit an int: "3x" stops before its end, "99999999999"
    // overflows, and for --scale, with its range of 1 to 16, "17" reads well but is too high.
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc() || end != value.data() + value.size() || number < low || number > high) {
      return "bad value '" + value + "' (" + range + ")";
    }
    return {};
  };
  return app.add_option(name, target)->check(CLI::Validator(check, "N"));
}

// An option with a text value, kept as given.
CLI::Option* AddText(CLI::App& app, const std::string& name, std::optional<std::string>& target) {
  // The target stays unset until the option is given, which lets later checks tell an empty value
  // from an absent option.
  return app.add_option_function<std::string>(name, [&target](const std::string& value) { target = value; });
}

// The reader's options, one line each; their order is the usage's.
void AddReaderOptions(CLI::App& app, ReaderOptions& options, std::vector<std::string>& paths) {
  AddChoice(app, "--host", options.host, kHostChoices, "host");
  AddText(app, "-C,--directory", options.directory);
  AddText(app, "--keys", options.keys);
  AddText(app, "--keys-file", options.keys_file);
  AddText(app, "--dump", options.dump_file);
  AddText(app, "--screenshot", options.screenshot_file);
  AddText(app, "--watch", options.watch_folder);
  // Either name arrives as text, "true" for --mouse and "false" for --no-mouse. With neither,
  // nothing is set here, and the terminal host then turns the mouse on.
  app.add_flag("--mouse,!--no-mouse")->each([&options](const std::string& value) { options.mouse = value == "true"; });
  AddWholeNumber(app, "--scale", options.scale, 1, 16);
  AddChoice(app, "--aspect", options.aspect, kAspectChoices, "aspect");
  app.add_flag("--crt", options.crt);
  app.add_flag("--fullscreen", options.fullscreen);
  AddText(app, "--open", options.open_place)->check(CLI::Validator(
      [](const std::string& value) -> std::string {
        // Only the form is checked, as no issue has been read yet; whether the issue has such a
        // place is found out when the keys to it are made.
        if (ParsePlace(value)) return {};
        return "bad value '" + value +
               "' (a section and an item as the menu numbers them, and a line if you like: 3.2 or 3.2.40)";
      },
      "S.I[.L]"));
  app.add_flag("--resume", options.resume);
  app.add_flag("-h,--help", options.help);
  app.add_flag("--version", options.version);
  // A name without dashes takes the plain words. They go into a list, so that a second path can be
  // refused by name.
  app.add_option("PATH", paths);
}

// Every long name the reader knows, for the nearest to a mistyped one.
std::vector<std::string> OptionNames(const CLI::App& app) {
  std::vector<std::string> names;
  // A flag's negation (--no-mouse) is a long name of its own.
  for (const CLI::Option* option : app.get_options()) {
    // The library gives long names without their dashes. PATH has no long name and adds nothing,
    // and -C is known here as --directory.
    for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
  }
  return names;
}

// An option the reader does not know, answered with the nearest one it
// does ("-host" and "--hots" both meant --host).
std::string UnknownOption(const CLI::App& app, const std::string& argument) {
  // The value is cut off, so "--hots=window" is reported as "--hots"; without an equals sign the
  // whole word is the name.
  const std::string name = argument.substr(0, argument.find('='));
  std::string message = "unknown option '" + name + "'";
  // A single letter such as "-x" gets no suggestion.
  if (name.size() > 2) {
    if (const auto near = formats::NearestName(name, OptionNames(app), formats::NameSlips::kOneOrTwo)) {
      message += " (did you mean " + *near + "?)";
    }
  }
  return message;
}

// The library reads "--keys=" as "--keys" waiting for the next word; an
// empty value is a value all the same.
std::vector<std::string> ArgumentsOf(int argc, const char* const* argv) {
  std::vector<std::string> arguments;
  bool options_ended = false;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--") options_ended = true;
    // Only a long option whose one equals sign ends it is split: "--keys=" becomes "--keys" and an
    // empty word, while "--keys=a=" stays whole. After "--" words are paths, so one that looks
    // like this is left alone.
    if (!options_ended && argument.starts_with("--") && argument.size() > 3 && argument.back() == '=' &&
        argument.find('=') == argument.size() - 1) {
      arguments.push_back(argument.substr(0, argument.size() - 1));
      arguments.emplace_back();
    } else {
      arguments.push_back(argument);
    }
  }
  std::reverse(arguments.begin(), arguments.end());  // the order the library takes them in
  return arguments;
}
}  // namespace

OptionsParse ParseReaderOptions(int argc, const char* const* argv) {
  OptionsParse result;
  ReaderOptions& options = result.options;
  std::vector<std::string> paths;
  CLI::App app{"ormnews"};
  // Must come before the reader's own -h and --help are added, whose names would clash with the
  // library's.
  app.set_help_flag();  // the reader prints its own usage
  app.allow_extras();   // to answer each unknown option with the nearest known one
  // An option takes these defaults when it is added, so they are set first. Given twice, the last
  // value counts: "--scale=2 --scale=3" gives 3.
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  AddReaderOptions(app, options, paths);

  for (int i = 1; i < argc && std::string_view(argv[i]) != "--"; ++i) {
    const std::string argument = argv[i];
    // A long name with one dash would be read as a row of short options.
    if (argument.size() > 2 && argument[0] == '-' && argument[1] != '-' && !argument.starts_with("-C")) {
      result.error = UnknownOption(app, argument);
      return result;
    }
    // The library would read a flag's value its own way ("--mouse=yes" as no mouse).
    if (const std::size_t equals = argument.find('=');
        argument.starts_with("--") && equals != std::string::npos) {
      const std::string name = argument.substr(0, equals);
      // An option that expects no value is a flag, so "--crt=1" is refused. An unknown name gives
      // null and is left for the parse, which puts it among the extras.
      if (const CLI::Option* option = app.get_option_no_throw(name);
          option != nullptr && option->get_expected_max() == 0) {
        result.error = "option " + name + " takes no value";
        return result;
      }
    }
  }
  std::vector<std::string> arguments = ArgumentsOf(argc, argv);
  try {
    app.parse(arguments);
  } catch (const CLI::ArgumentMismatch& error) {
    const std::string what = error.what();
    const auto colon = what.find(':');
    result.error = colon == std::string::npos ? what : "option " + what.substr(0, colon) + " needs a value";
    return result;
  } catch (const CLI::ParseError& error) {
    result.error = error.what();
    return result;
  }
  for (const std::string& extra : app.remaining()) {
    // The mark that ends the options is among the words the library leaves over, and is no
    // mistake.
    if (extra == "--") continue;
    result.error = UnknownOption(app, extra);
    return result;
  }
  // An empty file or folder names none ("--dump=" is no file to write).
  for (const auto& [name, value] : {std::pair{"-C", &options.directory},
                                    {"--keys-file", &options.keys_file},
                                    {"--dump", &options.dump_file},
                                    {"--screenshot", &options.screenshot_file},
                                    {"--watch", &options.watch_folder}}) {
    // The first test is whether the option was given, the second whether its text is empty. --keys
    // is not in the list, so an empty script is let through.
    if (*value && (*value)->empty()) {
      result.error = std::string("option ") + name + " needs a value";
      return result;
    }
  }
  // One conflict is reported even where several hold, the first in this order.
  if (paths.size() > 1) {
    result.error = "give one issue, not both '" + paths[0] + "' and '" + paths[1] + "'";
  } else if (options.keys && options.keys_file) {
    result.error = "give --keys or --keys-file, not both";
  } else if (!paths.empty() && options.directory) {
    result.error = "give an issue PATH or -C DIR, not both";
  } else if (options.open_place && options.resume) {
    result.error = "give --open or --resume, not both";
  } else if (options.watch_folder && (options.open_place || options.resume)) {
    result.error = "give --watch or --open and --resume, not both: the preview keeps its own place";
  } else if (options.watch_folder && (!paths.empty() || options.directory)) {
    result.error = "give --watch ISSUE-FOLDER or an issue PATH or -C DIR, not two of them";
  }
  // Also reached with an error set, where it does no harm: PlanRun stops at the error first.
  if (!paths.empty()) options.issue_path = paths[0];
  return result;
}
