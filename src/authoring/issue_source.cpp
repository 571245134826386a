/*
 * Turns issue.toml and the texts it names into an IssueSource whose names and lines are code page
 * 437 bytes. The toml text is size-limited, measured for nesting, parsed and checked for its
 * number and unknown keys; then each section's items are loaded one by one. A fault before the
 * sections ends the load with toml_read still false. A fault inside a section or item is added to
 * the errors and the walk goes on, so one run reports them together.
 */
#include "authoring/issue_source.h"

#include <toml++/toml.h>

#include <filesystem>

#include "authoring/cp437_text.h"
#include "authoring/issue_checks.h"
#include "authoring/text_wrap.h"
#include "authoring/toml_keys.h"
#include "authoring/toml_nesting.h"
#include "authoring/whole_files.h"

namespace {
// Far more than any article or issue.toml needs (an article holds at most
// 32767 bytes), and little enough to read whole.
constexpr std::size_t kMaxSourceBytes = 1u << 20;
// The header's issue number has at most four digits, as unpack reads it back.
constexpr int64_t kFirstIssueNumber = 1;
// ReportFaults, ConvertName and the loader all append to the same errors list, so messages stand
// in the order of the walk.
constexpr int64_t kLastIssueNumber = 9999;
// What many editors write at the start of a UTF-8 file.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// The first three lines of a text are its header and are never wrapped: a break there would push
// header text into the body.
constexpr std::size_t kHeaderLines = 3;

std::string_view WithoutByteOrderMark(std::string_view text) {
  return text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text;
}

// Each fault as WHERE<between>COLUMN: what.
void ReportFaults(const std::string& where, const char* between, const Cp437Conversion& converted,
                  std::vector<std::string>& errors) {
  for (const CharacterFault& fault : converted.faults) {
    errors.push_back(where + between + std::to_string(fault.column) + ": " + DescribeCharacterFault(fault));
  }
}

std::string Where(const std::string& file, const toml::source_region& region) {
  return file + ":" + std::to_string(region.begin.line);
}


// Splits a text into lines; CR LF and LF both end a line, and a final line
// end does not start another line.
std::vector<std::string> SplitLines(std::string_view text) {
  // "a", CR LF, "b", LF gives two lines; an empty line in the middle is kept, and an empty text
  // gives no lines at all.
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line(text.substr(at, end - at));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    at = end + 1;
  }
  return lines;
}

std::optional<std::string> ConvertName(const toml::node* node, const std::string& where,
                                       const char* what, std::vector<std::string>& errors) {
  // as_string() gives null for a value of another type, so name = 5 is reported just as a missing
  // name is.
  const auto* value = node ? node->as_string() : nullptr;
  if (value == nullptr) {
    errors.push_back(where + ": " + what + " needs a name = \"...\"");
    return std::nullopt;
  }
  const Cp437Conversion converted = Utf8ToCp437(value->get());
  ReportFaults(where + ": the " + std::string(what) + " name", ", column ", converted, errors);
  // Characters that cannot be converted do not withhold the name: the item still counts as named,
  // and the reported faults are what stop the packing.
  return converted.bytes;
}

// Why `file` may not be packed: an issue received from someone else must
// not carry out a file from outside its folder, by its name or by a link.
std::optional<std::string> OutsideTheFolder(const std::string& directory, const std::string& file) {
  namespace fs = std::filesystem;
  // Two tests: first the name as written, without touching the disk, then where it leads once
  // links are resolved.
  const fs::path name(file);
  if (name.is_absolute()) return "is an absolute path; name a file inside the issue's folder";
  // Compares whole path parts, so "notes..txt" passes, while "sub/../a.txt" is refused even though
  // it would end inside the folder.
  for (const fs::path& part : name) {
    if (part == "..") return "climbs out with \"..\"; name a file inside the issue's folder";
  }
  std::error_code error;
  const fs::path folder = fs::canonical(directory, error);
  // The weak form accepts a target that does not exist, so a missing file passes here and gets its
  // message from the read.
  const fs::path target = fs::weakly_canonical(folder / name, error);
  if (error) return std::nullopt;  // reading it says what is wrong
  // Matched part by part, not as text: with the folder /a/issue, the target /a/issue2/x differs at
  // the second name and is refused, though its text starts the same. The target is inside when the
  // folder's parts run out first.
  const auto [folder_end, target_at] = std::mismatch(folder.begin(), folder.end(), target.begin(), target.end());
  if (folder_end != folder.end()) return "is a link to a file outside the issue's folder";
  return std::nullopt;
}

void LoadItemText(const std::string& directory, const std::string& toml_where, const SourceOptions& options,
                  SourceItem& item, std::vector<std::string>& errors) {
  // Stands before the read, so that a refused file is not opened. On this and on a failed read the
  // item stays in its section with read = false and no lines.
  if (const auto outside = OutsideTheFolder(directory, item.file)) {
    errors.push_back(toml_where + ": the item's file " + item.file + " " + *outside);
    item.read = false;
    return;
  }
  std::string reason;
  const auto text = ReadWholeFile(directory + "/" + item.file, kMaxSourceBytes, reason);
  if (!text) {
    errors.push_back(toml_where + ": the item's file " + item.file + " cannot be read: " + reason);
    item.read = false;
    return;
  }
  const auto lines = SplitLines(WithoutByteOrderMark(*text));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Converted before wrapping, because WrapLine counts bytes: in code page 437 one byte is one
    // column, in UTF-8 it need not be.
    const Cp437Conversion converted = Utf8ToCp437(lines[i]);
    ReportFaults(item.file + ":" + std::to_string(i + 1), ":", converted, errors);
    // i is 0-based, so wrapping starts at the text's fourth line.
    const bool wrapped = options.wrap && i >= kHeaderLines;
    for (std::string& line : wrapped ? WrapLine(converted.bytes, kMaxLineChars)
                                     : std::vector<std::string>{converted.bytes}) {
      item.lines.push_back(std::move(line));
      item.text_lines.push_back(i + 1);
    }
  }
}
}  // namespace

// With text_lines 1, 2, 3, 4, 4, index 4 gives 4, and index 5, past the end, gives 4 + 1 = 5.
std::size_t TextLineOf(const SourceItem& item, std::size_t index) {
  if (item.text_lines.empty()) return index + 1;
  if (index < item.text_lines.size()) return item.text_lines[index];
  return item.text_lines.back() + 1;
}

// For callers that want neither wrapping nor warnings: the warnings are collected and dropped.
IssueSource LoadIssueSource(const std::string& directory, std::vector<std::string>& errors) {
  std::vector<std::string> warnings;
  return LoadIssueSource(directory, SourceOptions{}, errors, warnings);
}

IssueSource LoadIssueSource(const std::string& directory, const SourceOptions& options,
                            std::vector<std::string>& errors, std::vector<std::string>& warnings) {
  IssueSource issue;
  const std::string toml_name = kIssueTomlName;
  std::string reason;
  const auto text = ReadWholeFile(directory + "/" + toml_name, kMaxSourceBytes, reason);
  if (!text) {
    errors.push_back(toml_name + ": cannot be read: " + reason);
    return issue;
  }
  const std::string_view toml_text = WithoutByteOrderMark(*text);
  // Must come before toml::parse, whose recursion this limit bounds.
  if (const auto deep = DeepNestingLine(toml_text)) {
    errors.push_back(toml_name + ":" + std::to_string(*deep) + ": keys, tables or arrays nest more than " +
                     std::to_string(kMaxTomlNesting) + " levels deep here; an issue needs three");
    return issue;
  }
  toml::table table;
  try {
    // toml_name is passed only as the name of the source; the text has already been read.
    table = toml::parse(toml_text, toml_name);
  } catch (const toml::parse_error& error) {
    errors.push_back(Where(toml_name, error.source()) + ": " + std::string(error.description()));
    return issue;
  }
  // Without a number the default in IssueSource stays.
  if (const toml::node* number_node = table["issue"]["number"].node()) {
    const auto number = number_node->value<int64_t>();
    // value<int64_t>() also accepts a float that is whole, such as 9.0, so the type is tested as
    // well.
    if (!number || !number_node->is_integer() || *number < kFirstIssueNumber || *number > kLastIssueNumber) {
      errors.push_back(Where(toml_name, number_node->source()) + ": [issue] number must be a whole number from " +
                       std::to_string(kFirstIssueNumber) + " to " + std::to_string(kLastIssueNumber));
      return issue;
    }
    // The range check above lets the value fit an int.
    issue.number = static_cast<int>(*number);
  }
  // Comes before the test for sections, so that a file with [[sections]] gets the hint about the
  // misspelt key as well as the error.
  WarnUnknownKeys(table, toml_name, warnings);
  // A single [section] table is not an array, so it too ends in the error below.
  const toml::array* sections = table["section"].as_array();
  if (sections == nullptr) {
    errors.push_back(toml_name + ":1: has no [[section]] tables");
    return issue;
  }
  // Set before the sections are walked: whatever is wrong inside them, PackIssueFolder can still
  // run its checks on what was loaded.
  issue.toml_read = true;
  for (const toml::node& section_node : *sections) {
    const toml::table* section_table = section_node.as_table();
    if (section_table == nullptr) continue;
    const std::string where = Where(toml_name, section_table->source());
    SourceSection section;
    section.toml_line = static_cast<int>(section_table->source().begin.line);
    // A section without a name is kept and marked, so that its items are still read and the
    // sections after it keep their positions.
    if (auto name = ConvertName(section_table->get("name"), where, "section", errors)) {
      section.name = *name;
    } else {
      section.named = false;
    }
    if (const toml::node* gallery = section_table->get("gallery")) {
      // Only a real boolean counts; the text "true" is an error and leaves gallery false.
      if (!gallery->is_boolean()) {
        errors.push_back(Where(toml_name, gallery->source()) + ": gallery is true or false");
      } else {
        section.gallery = gallery->as_boolean()->get();
      }
    }
    if (const toml::array* items = (*section_table)["item"].as_array()) {
      for (const toml::node& item_node : *items) {
        const toml::table* item_table = item_node.as_table();
        if (item_table == nullptr) continue;
        const std::string item_where = Where(toml_name, item_table->source());
        SourceItem item;
        item.toml_line = static_cast<int>(item_table->source().begin.line);
        if (auto name = ConvertName(item_table->get("name"), item_where, "item", errors)) {
          item.name = *name;
        } else {
          item.named = false;
        }
        // Gives nothing for a missing key and for a value that is not a string; both get the same
        // message.
        const auto file = (*item_table)["file"].value<std::string>();
        if (!file) {
          errors.push_back(item_where + ": item needs a file = \"...\"");
          item.read = false;
        } else {
          item.file = *file;
          LoadItemText(directory, item_where, options, item, errors);
        }
        // Added even when its name or file failed, with named and read telling later checks what
        // was already reported.
        section.items.push_back(std::move(item));
      }
    }
    issue.sections.push_back(std::move(section));
  }
  return issue;
}
