// The font loader in a real DOS: dosbox, without a display or sound.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <stdexcept>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/programs.h"
#include "program/resources/font_loader_image.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Tries the PATH directories in order, then two fixed places, since /usr/games is often left out
// of a service's PATH. When none has an executable dosbox the result is empty and the tests skip
// themselves.
std::optional<fs::path> FindDosbox() {
  const char* path = std::getenv("PATH");
  // An unset PATH becomes an empty stream, so the fixed places decide. An empty entry, as in
  // "/bin::/usr/bin", means the current directory by shell convention.
  std::istringstream directories(path ? path : "");
  for (std::string directory; std::getline(directories, directory, ':');) {
    const fs::path candidate = fs::path(directory.empty() ? "." : directory) / "dosbox";
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  for (const char* candidate : {"/usr/bin/dosbox", "/usr/games/dosbox"}) {
    if (access(candidate, X_OK) == 0) return fs::path(candidate);
  }
  return std::nullopt;
}

// A file that cannot be opened reads as an empty string, not as an error. Binary mode keeps the
// "\r\n" that DOS writes.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, std::span<const uint8_t> bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// 256 glyphs of 16 rows. As 37 is odd, each run of 256 bytes holds every byte value once, so a cut
// or slightly shifted load shows up. Byte 7 is 7 * 37 + 11 = 270, stored as 14.
std::vector<uint8_t> SampleFont() {
  std::vector<uint8_t> font(4096);
  for (std::size_t i = 0; i < font.size(); ++i) font[i] = static_cast<uint8_t>(i * 37 + 11);
  return font;
}

// A C: drive holding the loader as the reader writes it, a font and a helper
// that dumps the font the VGA holds.
class DosDrive {
 public:
  DosDrive() {
    WriteFile(dir_ / "ORMTEMP0.COM", FontLoaderImage);
    // Font data in spite of its extension: it is passed to the loader as an argument, not run.
    WriteFile(dir_ / "ORMTEMP1.COM", SampleFont());
    WriteFile(dir_ / "FONTDUMP.COM", fixture_programs::kVgaFontDump);
  }
  DosDrive(const DosDrive&) = delete;
  DosDrive& operator=(const DosDrive&) = delete;

  // Runs the commands at the DOS prompt on C: and returns dosbox's exit status.
  int Run(const fs::path& dosbox, const std::vector<std::string>& commands) {
    std::ofstream conf(dir_ / "dosbox.conf");
    conf << "[sdl]\noutput=surface\n[mixer]\nnosound=true\n[speaker]\npcspeaker=false\n"
         << "[midi]\nmpu401=none\n[autoexec]\nmount c \"" << dir_.string() << "\"\nc:\n";
    for (const std::string& command : commands) conf << command << "\n";
    conf << "exit\n";
    // Closing flushes the commands to disk before dosbox reads them.
    conf.close();
    // The cd makes the relative conf and log names resolve in the drive's directory, and HOME
    // keeps the user's own dosbox settings out. After 60 seconds timeout ends a hung run with a
    // nonzero status, so the callers' check for 0 fails.
    const std::string command = "cd '" + dir_.string() + "' && HOME='" + dir_.string() +
                                "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 '" +
                                dosbox.string() + "' -conf dosbox.conf > dosbox.log 2>&1";
    return std::system(command.c_str());
  }
  std::string Read(const std::string& name) const { return ReadFile(dir_ / name); }
  std::string Log() const { return Read("dosbox.log"); }

 private:
  // Must stay ahead of dir_: members are initialised in declaration order, and dir_ takes its path
  // from this one.
  TempDir scratch_;
  fs::path dir_{scratch_.path()};
};

// The exit code as far as IF ERRORLEVEL tells it. The shell opens a
// redirection even when the IF is false, so each answer has its own file.
std::vector<std::string> RunAndRecordExit(const std::string& command, const std::string& out,
                                          const std::string& stem) {
  // IF ERRORLEVEL n holds for n and above, so code 1 needs two conditions: with it the first and
  // last IF are false and just the middle one echoes. A blank before the > would end up in the
  // file.
  return {command + ">" + out,
          "IF NOT ERRORLEVEL 1 ECHO 0>" + stem + "0.TXT",
          "IF ERRORLEVEL 1 IF NOT ERRORLEVEL 2 ECHO 1>" + stem + "1.TXT",
          "IF ERRORLEVEL 2 ECHO 2 or more>" + stem + "2.TXT"};
}

std::string ExitCodeSeen(const DosDrive& drive, const std::string& stem) {
  std::string seen;
  // Answers whose IF was false add nothing, so code 1 gives exactly "1\r\n".
  for (char answer : {'0', '1', '2'}) seen += drive.Read(stem + answer + ".TXT");
  return seen;
}

TEST(FontLoaderInDos, TellsWhyItCannotLoadAndEndsWithCodeOne) {
  const std::optional<fs::path> dosbox = FindDosbox();
  if (!dosbox) GTEST_SKIP() << "dosbox is not installed (Debian package dosbox)";
  struct Case {
    std::string command, output;
  };
  // The last name holds a $, which ends the string for DOS's print function 9, yet the message
  // must show the name whole and without the extra blanks before it.
  const Case cases[] = {
      {"ORMTEMP0.COM", "Please specify a filename\r\n"},
      {"ORMTEMP0.COM NOSUCH.FNT", "Can't LOAD NOSUCH.FNT\r\n"},
      {"ORMTEMP0.COM   A$B.FNT", "Can't LOAD A$B.FNT\r\n"},
  };
  DosDrive drive;
  std::vector<std::string> commands;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // The cases share one dosbox run, so the index keeps their files apart: case 1 writes OUT1.TXT
    // and EXIT10.TXT to EXIT12.TXT.
    const std::string n = std::to_string(i);
    for (const std::string& line :
         RunAndRecordExit(cases[i].command, "OUT" + n + ".TXT", "EXIT" + n)) {
      commands.push_back(line);
    }
  }
  ASSERT_EQ(drive.Run(*dosbox, commands), 0) << drive.Log();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const std::string n = std::to_string(i);
    EXPECT_EQ(drive.Read("OUT" + n + ".TXT"), cases[i].output) << cases[i].command;
    EXPECT_EQ(ExitCodeSeen(drive, "EXIT" + n), "1\r\n") << cases[i].command;
  }
}

TEST(FontLoaderInDos, LoadsTheFontIntoTheAdapterAndEndsWithCodeZero) {
  const std::optional<fs::path> dosbox = FindDosbox();
  if (!dosbox) GTEST_SKIP() << "dosbox is not installed (Debian package dosbox)";
  DosDrive drive;
  std::vector<std::string> commands = {"FONTDUMP.COM BEFORE.BIN"};
  for (const std::string& line :
       RunAndRecordExit("ORMTEMP0.COM ORMTEMP1.COM", "OUT.TXT", "EXIT")) {
    commands.push_back(line);
  }
  commands.push_back("FONTDUMP.COM AFTER.BIN");
  ASSERT_EQ(drive.Run(*dosbox, commands), 0) << drive.Log();

  const std::vector<uint8_t> font = SampleFont();
  const std::string expected(font.begin(), font.end());
  EXPECT_EQ(ExitCodeSeen(drive, "EXIT"), "0\r\n");
  EXPECT_EQ(drive.Read("OUT.TXT"), "");
  const std::string before = drive.Read("BEFORE.BIN");
  // An empty dump would differ from the font too, so without this check the next line could pass
  // for the wrong reason.
  ASSERT_EQ(before.size(), 4096u) << "the dump helper did not run";
  EXPECT_NE(before, expected) << "the adapter held the font before the loader ran";
  EXPECT_EQ(drive.Read("AFTER.BIN"), expected);
}

}  // namespace
