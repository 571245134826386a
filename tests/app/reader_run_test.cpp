// How the launcher ends a run whose host cannot start: the same way for
// every host, with one sentence and one status.
#include "app/reader_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <string>
#include <vector>

#include "app/exit_status.h"
#include "hosts/terminal/terminal_host.h"
#include "pc/host.h"
#include "pc/machine.h"
#include "program/resources/text_font.h"
#include "program/shell/failure_sentences.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace {
int RunInProcess(const std::vector<std::string>& arguments, void (*program)()) {
  std::vector<const char*> argv{"ormnews"};
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  return RunReader(static_cast<int>(argv.size()), argv.data(), {{&TextFont, &TextFontUnicode}, program, ExplainFailure});
}

TEST(ReaderRun, AHostThatCannotStartOnceTheProgramRunsEndsAsOneThatCouldNotBeMade) {
  TempDir dir;
  testing::internal::CaptureStderr();
  const int status = RunInProcess({"--host=headless", "-C", dir.path()},
                         [] { throw HostCannotStart{"cannot start the host: it is a test"}; });
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, kHostUnavailableStatus);
  EXPECT_EQ(err, "ormnews: cannot start the host: it is a test\n");

  // A host that cannot be made at all (a terminal, with standard input no
  // terminal): the same status, one sentence.
  std::vector<std::string> command = ReaderCommand();
  command.insert(command.end(), {"--host=terminal", "-C", dir.path()});
  const ProcessResult terminal = RunProcess(command);
  EXPECT_EQ(terminal.exit_code, kHostUnavailableStatus);
  EXPECT_EQ(terminal.err.rfind("ormnews: the terminal host needs", 0), 0u) << terminal.err;
  EXPECT_EQ(terminal.err.find('\n'), terminal.err.size() - 1) << terminal.err;
}

// A terminal whose settings cannot be read (here a pipe) cannot start: it
// says so when the program first shows something, not as an internal error.
TEST(ReaderRun, ATerminalThatCannotStartSaysWhy) {
  std::array<int, 2> fds{};
  ASSERT_EQ(pipe(fds.data()), 0);
  TerminalHostOptions options;
  options.input_fd = fds[0];
  options.output_fd = fds[1];
  TerminalHost host(options);
  Machine machine(host);
  try {
    host.Present(machine);
    ADD_FAILURE() << "the terminal started on a pipe";
  } catch (const HostCannotStart& failure) {
    EXPECT_EQ(failure.sentence.rfind("cannot start the terminal: the terminal's settings cannot be read", 0), 0u)
        << failure.sentence;
  }
  close(fds[0]);
  close(fds[1]);
}
}  // namespace
