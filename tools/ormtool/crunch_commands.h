#pragma once
#include <iosfwd>
#include <optional>
#include <string>

// ormtool's conversions between the three forms of a text screen: the
// source form (.screen), a raw 4000-byte dump (.bin, .dmp) and a crunched
// stream (.crunched).
enum class ScreenForm { Source, Dump, Crunched };

struct ScreenConversionOptions {
  std::optional<ScreenForm> InputForm;   // else told by the file's extension
  std::optional<ScreenForm> OutputForm;  // else told by the file's extension
  // Reading a dump: character 0 in attribute 0 at the end of a row stands
  // for an unwritten cell, as dumps made from such screens write it.
  bool TrailingNulsUnwritten = false;
};

// "screen", "dump" or "crunched", as the options of the subcommands name them.
std::optional<ScreenForm> ScreenFormNamed(const std::string& name);

// Each returns 0, or writes what went wrong (naming the file) to `errors`
// and returns 1.
int RunScreenConvert(const std::string& input, const std::string& output,
                     const ScreenConversionOptions& options, std::ostream& errors);
// Output always crunched.
int RunCrunch(const std::string& input, const std::string& output,
              const ScreenConversionOptions& options, std::ostream& errors);
// Input always crunched; output by extension, the source form if it tells none.
int RunUncrunch(const std::string& input, const std::string& output,
                const ScreenConversionOptions& options, std::ostream& errors);
