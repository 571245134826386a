/*
 * Turns a data file into an issue folder, then packs that folder again to tell whether the same
 * bytes come back. RunUnpack first makes sure that the file can hold an index and that no
 * issue.toml would be overwritten without leave. UnpackIndex then builds the whole issue in
 * memory, with notes on whatever packing may not reproduce, and WriteSources writes it out only if
 * its size is within the limit. ComparePacked reads the written folder back and prints the notes
 * only when the result differs.
 */
#include "ormtool/unpack_command.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

#include "authoring/cp437_text.h"
#include "authoring/data_file_builder.h"
#include "authoring/issue_checks.h"
#include "authoring/issue_source.h"
#include "authoring/whole_files.h"
#include "formats/data_file_format.h"
#include "formats/data_file_reader.h"

namespace {
// What unpack writes at most: a data file of a few hundred kilobytes whose
// items overlap could otherwise ask for gigabytes.
constexpr std::size_t kMaxUnpackedBytes = 64u << 20;

struct UnpackedItem {
  std::string name;  // code page 437
  std::string file;  // relative to the issue folder
  std::string text;  // UTF-8; empty when an earlier item has the same article and writes the file
  // When false, WriteSources skips the item and the article count leaves it out, but issue.toml
  // still lists it with the shared file.
  bool writes_file = true;
};

struct UnpackedSection {
  std::string name;  // code page 437, without the backslash
  std::vector<UnpackedItem> items;
};

struct Unpacked {
  // Stays 9 when the header is not one pack writes.
  int number = 9;
  std::vector<UnpackedSection> sections;
  std::size_t text_bytes = 0;  // of the files unpack writes
  std::vector<std::string> notes;  // why packing may not give back the same bytes
};

// A file or folder name made of the letters and digits of a name.
std::string Slug(const std::string& name, const std::string& fallback, std::set<std::string>& used) {
  // Each run of other characters becomes one dash, with none at either end: "Top 10: News!" gives
  // "top-10-news".
  std::string slug;
  for (char c : name) {
    const auto u = static_cast<unsigned char>(c);
    // Bytes from 128 up are parts of longer UTF-8 characters; testing the range first keeps them
    // out of the name whatever the locale says of them.
    if (u < 128 && std::isalnum(u)) {
      slug += static_cast<char>(std::tolower(u));
    } else if (!slug.empty() && slug.back() != '-') {
      slug += '-';
    }
  }
  while (!slug.empty() && slug.back() == '-') slug.pop_back();
  if (slug.empty()) slug = fallback;
  std::string unique = slug;
  // A second "news" becomes "news-2" and a third "news-3". The caller's set decides how far names
  // must differ: folders within the issue, files within their section.
  for (int n = 2; used.count(unique) != 0; ++n) unique = slug + "-" + std::to_string(n);
  used.insert(unique);
  return unique;
}

// Makes a quoted TOML string in which quotes, backslashes and control characters are escaped.
// Bytes from 0x80 up pass unchanged, so UTF-8 characters stay whole.
std::string TomlString(const std::string& utf8) {
  std::string out = "\"";
  for (char c : utf8) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20 || u == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04X", u);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// The issue number of a header as pack writes it.
std::optional<int> HeaderIssueNumber(std::string_view file) {
  if (!file.starts_with(kHeaderText)) return std::nullopt;
  int number = 0;
  // At most four digits are taken, and the first byte that is no digit ends the number.
  for (std::size_t at = kHeaderText.size(); at < kHeaderText.size() + 4 && std::isdigit(static_cast<unsigned char>(file[at])); ++at) {
    number = number * 10 + (file[at] - '0');
  }
  // The header is built anew from the number and compared whole, so a header with the right
  // beginning but any other difference gives no number.
  if (file.substr(0, kIndexFileOffset) != DataFileHeader(number)) return std::nullopt;
  return number;
}

// Carriage returns end the lines of an article and become newlines here. "A\rB" gives "A\nB\n" and
// a note, since packing would add the last line end; "A\r" gives "A\n" and no note. An empty
// article gives an empty text.
std::string TextOf(const std::string& article, const std::string& where, std::vector<std::string>& notes) {
  std::string text;
  std::size_t start = 0;
  while (start < article.size()) {
    std::size_t end = article.find('\r', start);
    const bool ended = end != std::string::npos;
    if (!ended) end = article.size();
    text += Cp437ToUtf8(article.substr(start, end - start)) + "\n";
    if (!ended) notes.push_back(where + ": the article does not end with a line end; pack adds one");
    // Steps over the carriage return. For a last line without one this goes past the size, which
    // ends the loop.
    start = end + 1;
  }
  if (article.find('\0') != std::string::npos) {
    notes.push_back(where + ": the article has zero bytes; the text shows them as spaces");
  }
  return text;
}

// Builds the issue without touching the disk. Oddities in the file become notes instead of errors,
// so a damaged file still yields what can be read from it.
Unpacked UnpackIndex(std::string_view file) {
  Unpacked result;
  if (const auto number = HeaderIssueNumber(file)) {
    result.number = *number;
  } else {
    result.notes.push_back("the 80 bytes before the index are not the ones pack writes; pack writes its own "
                           "(issue 9)");
  }
  const DataFileIndex index = ReadDataFileIndex(file, file.size());
  if (index.cut_at) result.notes.push_back("the index runs past the end of the file at byte " +
                                           std::to_string(*index.cut_at) + "; what follows is lost");
  std::set<std::string> folders;
  // Items that name the same bytes share one file, written once.
  std::map<std::pair<uint32_t, int16_t>, std::string> written;
  for (std::size_t s = 0; s < index.sections.size(); ++s) {
    const IndexSection& record = index.sections[s];
    const std::string where = "section " + std::to_string(s + 1);
    UnpackedSection section;
    section.name = record.name.text;
    if (!section.name.empty() && section.name[0] == '\\') {
      // The name is kept without its backslash, as issue.toml has it; packing puts it back.
      section.name.erase(0, 1);
    } else {
      result.notes.push_back(where + ": the name does not begin with a backslash; pack adds one");
    }
    if (!record.name.padded) result.notes.push_back(where + ": the name has zero bytes inside it");
    // A name without ASCII letters or digits falls back to its position, such as "section3".
    const std::string folder = Slug(Cp437ToUtf8(section.name), "section" + std::to_string(s + 1), folders);
    // The set starts afresh in each section, because equal file names do not clash in different
    // folders.
    std::set<std::string> files;
    for (std::size_t k = 0; k < record.items.size(); ++k) {
      const IndexItem& item = record.items[k];
      const std::string item_where = where + ", item " + std::to_string(k + 1);
      if (!item.name.padded) result.notes.push_back(item_where + ": the name has zero bytes inside it");
      // Leaves text_bytes above the limit, which is how RunUnpack knows to refuse. The section
      // being read is not added.
      if (result.text_bytes > kMaxUnpackedBytes) return result;  // refused whole; reading on only costs memory
      UnpackedItem unpacked;
      unpacked.name = item.name.text;
      // The key is offset and length together, so items that overlap but differ in length get
      // files of their own. For a new key the path is still empty and is filled in below through
      // same.
      const auto [same, first] = written.try_emplace({item.offset, item.length});
      if (first) {
        const std::string article = ArticleBytesOf(file, item);
        // The length is stored signed but counts as unsigned: -2 stands for 65534 bytes.
        if (article.size() < static_cast<uint16_t>(item.length)) {
          result.notes.push_back(item_where + ": the article runs past the end of the file");
        }
        same->second = folder + "/" + Slug(Cp437ToUtf8(item.name.text), "item" + std::to_string(k + 1), files) + ".txt";
        unpacked.text = TextOf(article, item_where, result.notes);
        result.text_bytes += unpacked.text.size();
      }
      unpacked.file = same->second;
      unpacked.writes_file = first;
      section.items.push_back(std::move(unpacked));
    }
    result.sections.push_back(std::move(section));
  }
  return result;
}

std::string IssueToml(const Unpacked& issue, const std::string& source_name) {
  std::string toml = "# Unpacked from " + source_name + " by ormtool unpack.\n\n[issue]\nnumber = " +
                     std::to_string(issue.number) + "\n";
  for (std::size_t s = 0; s < issue.sections.size(); ++s) {
    const UnpackedSection& section = issue.sections[s];
    toml += "\n[[section]]\nname = " + TomlString(Cp437ToUtf8(section.name)) + "\n";
    // The gallery is told by its position, counted from 1, and not by its name.
    if (s + 1 == kGallerySectionNumber) toml += "gallery = true\n";
    for (const UnpackedItem& item : section.items) {
      toml += "  [[section.item]]\n  name = " + TomlString(Cp437ToUtf8(item.name)) + "\n  file = " +
              TomlString(item.file) + "\n\n";
    }
  }
  return toml;
}

// Stops at the first failure and leaves the texts already written in place. issue.toml comes last,
// so a failed first run leaves none behind and can be repeated without --force.
bool WriteSources(const Unpacked& issue, const std::string& directory, const std::string& source_name,
                  std::ostream& errors) {
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  if (error) {
    errors << "ormtool unpack: " << directory << ": cannot make the folder: " << error.message() << "\n";
    return false;
  }
  for (const UnpackedSection& section : issue.sections) {
    for (const UnpackedItem& item : section.items) {
      if (!item.writes_file) continue;
      const std::filesystem::path path = std::filesystem::path(directory) / item.file;
      std::filesystem::create_directories(path.parent_path(), error);
      if (error) {
        errors << "ormtool unpack: " << path.parent_path().string() << ": cannot make the folder: " << error.message()
               << "\n";
        return false;
      }
      if (!WriteFileAtomically(path.string(), item.text, errors)) return false;
    }
  }
  return WriteFileAtomically(directory + "/" + kIssueTomlName, IssueToml(issue, source_name), errors);
}

// Packs what was written and compares; the notes say why they may differ.
void ComparePacked(std::string_view original, const std::string& directory, const Unpacked& issue,
                   std::ostream& out, std::ostream& errors) {
  std::vector<std::string> problems;
  // The folder is read back from disk, so the comparison covers the character conversion and the
  // TOML as well as the packing.
  const IssueSource source = LoadIssueSource(directory, problems);
  std::string packed;
  // Building starts only from sources without problems, and adds its own problems to the same
  // list.
  if (problems.empty()) packed = BuildDataFile(source, problems);
  if (problems.empty() && packed == original) {
    out << "ormtool unpack: pack gives back the same " << original.size() << " bytes\n";
    return;
  }
  for (const std::string& note : issue.notes) errors << "ormtool unpack: " << note << "\n";
  for (const std::string& problem : problems) errors << "ormtool unpack: pack would refuse " << directory << "/" << problem << "\n";
  if (problems.empty()) {
    // Counts the bytes that agree from the start. If one file is the beginning of the other, this
    // is the length of the shorter one.
    std::size_t at = 0;
    while (at < packed.size() && at < original.size() && packed[at] == original[at]) ++at;
    errors << "ormtool unpack: pack would not give back the same bytes: they differ from byte " << at
           << (at < kIndexFileOffset ? ", in the header" : "") << "; pack writes " << packed.size()
           << " bytes, the file has " << original.size() << "\n";
  }
}
}  // namespace

int RunUnpack(const std::string& data_file, const std::string& directory, bool force, std::ostream& out,
              std::ostream& errors) {
  std::string error;
  const auto file = ReadDataFileBytes(data_file, error);
  if (!file) {
    errors << "ormtool unpack: " << error << "\n";
    return 1;
  }
  // The index starts at kIndexFileOffset, so a file that ends there or earlier has not one byte of
  // it.
  if (file->size() <= kIndexFileOffset) {
    errors << "ormtool unpack: " << data_file << " is " << file->size()
           << " bytes long, too short to hold an index\n";
    return 1;
  }
  const std::filesystem::path toml_path = std::filesystem::path(directory) / kIssueTomlName;
  std::error_code look;
  // A path that does not exist sets no error here. An error means the question could not be
  // answered, and that stops the run even with --force.
  const bool toml_exists = std::filesystem::exists(toml_path, look);
  if (look) {
    errors << "ormtool unpack: " << toml_path.string() << ": cannot look: " << look.message() << "\n";
    return 1;
  }
  if (!force && toml_exists) {
    errors << "ormtool unpack: " << directory << "/" << kIssueTomlName
           << " exists; give --force to write over the sources there\n";
    return 1;
  }
  const Unpacked issue = UnpackIndex(*file);
  // Tested before WriteSources, so a refused file leaves not even an empty folder.
  if (issue.text_bytes > kMaxUnpackedBytes) {
    errors << "ormtool unpack: " << data_file << ": its articles would unpack to " << issue.text_bytes
           << " bytes, more than the " << (kMaxUnpackedBytes >> 20) << " MiB unpack writes; nothing was written\n";
    return 1;
  }
  // Only the file name goes into the comment in issue.toml, without the folders of the path.
  const std::string source_name = std::filesystem::path(data_file).filename().string();
  if (!WriteSources(issue, directory, source_name, errors)) return 1;
  std::size_t items = 0;
  for (const UnpackedSection& section : issue.sections) {
    // Counts the files written, so items that share an article count once.
    for (const UnpackedItem& item : section.items) items += item.writes_file ? 1 : 0;
  }
  out << "ormtool unpack: wrote " << directory << "/" << kIssueTomlName << " with " << issue.sections.size()
      << " sections and " << items << " articles\n";
  // The comparison only reports: the sources are already written, and the status is 0 even when
  // packing would give other bytes or refuse them.
  ComparePacked(*file, directory, issue, out, errors);
  return 0;
}
