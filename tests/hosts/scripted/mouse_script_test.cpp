/*
 * Runs the real reader binary through a shell and judges by its exit status and output which key
 * scripts it accepts. Mouse tokens must be refused unless --mouse is given, and so must key
 * combinations that have no BIOS key.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "support/temp_dir.h"

namespace {
struct ReaderRun {
  // Stays -1 when the pipe cannot be opened or the shell did not exit normally.
  int status = -1;
  std::string output;  // standard output and error together
};

ReaderRun RunReader(const std::string& arguments) {
  // The timeout keeps a hung reader from blocking the tests. The shell splits the arguments, so a
  // script with spaces needs its own quotes.
  const std::string command = "timeout 60 " + std::string(ORM_READER_BINARY) + " " + arguments + " 2>&1";
  ReaderRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  std::array<char, 4096> chunk{};
  while (const std::size_t n = fread(chunk.data(), 1, chunk.size(), pipe)) run.output.append(chunk.data(), n);
  const int wait_status = pclose(pipe);
  if (WIFEXITED(wait_status)) run.status = WEXITSTATUS(wait_status);
  return run;
}

TEST(MouseScript, MouseTokensNeedAMouse) {
  TempDir dir;
  for (const char* token : {"ldown", "lup", "rdown", "rup", "move:8,0"}) {
    SCOPED_TRACE(token);
    const ReaderRun refused = RunReader("--host=headless --keys='Enter " + std::string(token) + "'");
    EXPECT_EQ(refused.status, 64);
    EXPECT_NE(refused.output.find(std::string("'") + token + "'"), std::string::npos)
        << refused.output;
    EXPECT_NE(refused.output.find("--mouse"), std::string::npos) << refused.output;

    const ReaderRun also_refused =
        RunReader("--host=headless --no-mouse --keys='" + std::string(token) + "'");
    EXPECT_EQ(also_refused.status, 64);

    const ReaderRun accepted = RunReader("--host=headless --mouse --keys='" + std::string(token) + "'");
    // Only the refusal status is ruled out, since an accepted script may still end the run with
    // another one.
    EXPECT_NE(accepted.status, 64) << accepted.output;
    EXPECT_EQ(accepted.output.find("bad key script token"), std::string::npos) << accepted.output;
  }
}

TEST(MouseScript, KeysTheBiosGivesNothingForAreRefused) {
  TempDir dir;
  const ReaderRun run = RunReader("--host=headless --keys='Enter A-Enter'");
  EXPECT_EQ(run.status, 64);
  EXPECT_NE(run.output.find("'A-Enter'"), std::string::npos) << run.output;
}
}  // namespace
