/*
 * Converts a picture between PNG and the raw block, in the direction the two file extensions give.
 * The input is read and checked in full before the output is written, so a bad picture leaves the
 * output untouched. Format errors are thrown by the helpers and turned into a message and status 1
 * in RunPicture.
 */
#include "ormtool/picture_command.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>
#include <vector>

#include "formats/file_bytes.h"
#include "formats/format_error.h"
#include "formats/picture_png.h"

namespace {

enum class PictureForm { Png, Block, Unknown };

// Looks only at the last extension and ignores its case: title.PNG is a PNG, and title.pic.bak is
// unknown.
PictureForm FormOf(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".png") return PictureForm::Png;
  if (extension == ".pic") return PictureForm::Block;
  return PictureForm::Unknown;
}

formats::PictureBlock ReadBlock(const std::string& path) {
  const std::vector<uint8_t> bytes = formats::ReadFileBytes(path);
  // The exact size is needed both for the palette loop and for the copy into the fixed-size block,
  // which has no bounds check.
  if (bytes.size() != formats::kPictureBlockBytes) {
    throw formats::FormatError(path + ": a picture block is " + std::to_string(formats::kPictureBlockBytes) +
                      " bytes, this is " + std::to_string(bytes.size()));
  }
  for (std::size_t at = 0; at < formats::kPaletteBytes; ++at) {
    // The palette stands first in the block. A VGA DAC takes six bits per colour, so 63 is the
    // highest value.
    if (bytes[at] > 63) {
      throw formats::FormatError(path + ": palette byte " + std::to_string(at) + " is " +
                        std::to_string(bytes[at]) + ", above the DAC's 63");
    }
  }
  formats::PictureBlock block;
  std::copy(bytes.begin(), bytes.end(), block.begin());
  return block;
}

formats::PictureBlock ReadPng(const std::string& path) {
  try {
    return formats::PictureFromPng(formats::ReadFileBytes(path));
  } catch (const formats::FormatError& error) {
    const std::string message = error.what();
    // A message that already begins with the path is passed on as it is, so the path is not
    // printed twice.
    if (message.rfind(path + ":", 0) == 0) throw;
    throw formats::FormatError(path + ": " + message);
  }
}

}  // namespace

int RunPicture(const std::string& input, const std::string& output, std::ostream& errors) {
  try {
    const PictureForm from = FormOf(input);
    const PictureForm to = FormOf(output);
    if (from == PictureForm::Png && to == PictureForm::Block) {
      const formats::PictureBlock block = ReadPng(input);
      formats::WriteFileBytes(output, block);
    } else if (from == PictureForm::Block && to == PictureForm::Png) {
      formats::WriteFileBytes(output, formats::PngFromPicture(ReadBlock(input)));
    } else {
      // Two files of the same form, or an unknown extension on either side, end here before
      // anything is read.
      errors << input << " -> " << output
             << ": a picture goes from .png to .pic or from .pic to .png\n";
      return 1;
    }
    return 0;
  } catch (const formats::FormatError& error) {
    errors << error.what() << "\n";
    return 1;
  }
}
