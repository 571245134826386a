/*
 * Converts a text screen from one of three forms to another by way of a ScreenImage in memory.
 * RunCrunch and RunUncrunch fix one end of the conversion in a copy of the options and leave the
 * work to RunScreenConvert. That settles both forms, reads the input, then writes the output.
 * Helpers report trouble by throwing FormatError, which RunScreenConvert turns into a line on the
 * error stream and the result 1.
 */
#include "ormtool/crunch_commands.h"

#include <cctype>
#include <filesystem>
#include <ostream>
#include <vector>

#include "formats/cruncher.h"
#include "formats/file_bytes.h"
#include "formats/format_error.h"
#include "formats/screen_dump.h"
#include "formats/screen_source.h"
#include "formats/uncruncher.h"

namespace {

struct NamedForm {
  const char* Name;
  ScreenForm Form;
};
constexpr NamedForm kFormNames[] = {
    {"screen", ScreenForm::Source}, {"dump", ScreenForm::Dump}, {"crunched", ScreenForm::Crunched}};
constexpr NamedForm kFormExtensions[] = {{".screen", ScreenForm::Source},
                                         {".bin", ScreenForm::Dump},
                                         {".dmp", ScreenForm::Dump},
                                         {".crunched", ScreenForm::Crunched}};

std::optional<ScreenForm> FormOfExtension(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  // std::tolower is undefined for negative values, so a char above 127 must go through unsigned
  // char first. With the case folded, "A.BIN" matches ".bin".
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const NamedForm& entry : kFormExtensions) {
    if (extension == entry.Name) return entry.Form;
  }
  return std::nullopt;
}

// A form given in the options wins over the extension; with neither to go by, this throws.
ScreenForm ChooseForm(const std::optional<ScreenForm>& given, const std::string& path) {
  if (given) return *given;
  if (auto form = FormOfExtension(path)) return *form;
  throw formats::FormatError(path + ": cannot tell the screen's form from its name; use .screen, .bin, "
                           ".dmp or .crunched, or name the form");
}

formats::ScreenImage ReadScreen(const std::string& path, ScreenForm form,
                                const ScreenConversionOptions& options) {
  try {
    switch (form) {
      case ScreenForm::Source:
        return formats::ParseScreenSource(formats::ReadFileText(path));
      case ScreenForm::Dump:
        return formats::ScreenFromDump(formats::ReadFileBytes(path),
                                       {.TrailingNulsUnwritten = options.TrailingNulsUnwritten});
      case ScreenForm::Crunched:
        return formats::UncrunchScreenImage(formats::ReadFileBytes(path));
    }
  } catch (const formats::FormatError& error) {
    const std::string message = error.what();
    // An error that already begins with the path is passed on unchanged, so that the message does
    // not name the file twice. Others get the path put in front.
    if (message.rfind(path + ":", 0) == 0) throw;
    throw formats::FormatError(path + ": " + message);
  }
  return {};
}

void WriteScreen(const std::string& path, ScreenForm form, const formats::ScreenImage& image) {
  switch (form) {
    case ScreenForm::Source:
      formats::WriteFileText(path, formats::FormatScreenSource(image));
      return;
    case ScreenForm::Dump:
      formats::WriteFileBytes(path, formats::DumpFromScreen(image));
      return;
    case ScreenForm::Crunched:
      try {
        formats::WriteFileBytes(path, formats::CrunchScreen(image));
      } catch (const formats::FormatError& error) {
        throw formats::FormatError(path + ": " + error.what());
      }
      return;
  }
}

}  // namespace

std::optional<ScreenForm> ScreenFormNamed(const std::string& name) {
  for (const NamedForm& entry : kFormNames) {
    if (name == entry.Name) return entry.Form;
  }
  return std::nullopt;
}

int RunScreenConvert(const std::string& input, const std::string& output,
                     const ScreenConversionOptions& options, std::ostream& errors) {
  // Both forms are chosen before a file is touched, so an output name that tells no form fails
  // without reading the input. ReadScreen finishes before WriteScreen begins, so a bad input
  // leaves an existing output as it was. Exceptions other than FormatError pass through to the
  // caller.
  try {
    const ScreenForm from = ChooseForm(options.InputForm, input);
    const ScreenForm to = ChooseForm(options.OutputForm, output);
    WriteScreen(output, to, ReadScreen(input, from, options));
    return 0;
  } catch (const formats::FormatError& error) {
    errors << error.what() << "\n";
    return 1;
  }
}

int RunCrunch(const std::string& input, const std::string& output,
              const ScreenConversionOptions& options, std::ostream& errors) {
  ScreenConversionOptions crunching = options;
  crunching.OutputForm = ScreenForm::Crunched;
  return RunScreenConvert(input, output, crunching, errors);
}

int RunUncrunch(const std::string& input, const std::string& output,
                const ScreenConversionOptions& options, std::ostream& errors) {
  ScreenConversionOptions uncrunching = options;
  uncrunching.InputForm = ScreenForm::Crunched;
  // Filling in the form here keeps ChooseForm from throwing on an unknown extension: "page.txt"
  // gets the source form, while "page.bin" still becomes a dump.
  if (!uncrunching.OutputForm) {
    uncrunching.OutputForm = FormOfExtension(output).value_or(ScreenForm::Source);
  }
  return RunScreenConvert(input, output, uncrunching, errors);
}
