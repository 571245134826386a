#include "support/run_binary.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>

extern char** environ;

ProcessResult RunProcess(const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment) {
  std::array<int, 2> out_pipe{}, err_pipe{};
  if (pipe(out_pipe.data()) != 0 || pipe(err_pipe.data()) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out_pipe[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err_pipe[1], 2);
  posix_spawn_file_actions_addclose(&actions, out_pipe[0]);
  posix_spawn_file_actions_addclose(&actions, err_pipe[0]);
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  // A variable given replaces the inherited one of its name: the first of a
  // name is the one a program sees.
  auto name_of = [](std::string_view variable) { return variable.substr(0, variable.find('=') + 1); };
  std::vector<std::string> env_strings(environment.begin(), environment.end());
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view inherited = *e;
    const bool replaced = std::any_of(environment.begin(), environment.end(), [&](const std::string& extra) {
      return name_of(extra) == name_of(inherited);
    });
    if (!replaced) env_strings.emplace_back(inherited);
  }
  std::vector<char*> envp;
  for (std::string& e : env_strings) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out_pipe[1]);
  close(err_pipe[1]);
  ProcessResult result;
  if (spawned != 0) {
    close(out_pipe[0]);
    close(err_pipe[0]);
    result.err = "cannot start " + arguments[0];
    return result;
  }
  std::array<pollfd, 2> fds = {{{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}}};
  std::array<std::string*, 2> sinks = {&result.out, &result.err};
  int open_pipes = 2;
  while (open_pipes > 0) {
    if (poll(fds.data(), fds.size(), -1) < 0) break;
    for (std::size_t i = 0; i < fds.size(); ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      std::array<char, 4096> buffer{};
      const ssize_t got = read(fds[i].fd, buffer.data(), buffer.size());
      if (got <= 0) {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open_pipes;
      } else {
        sinks[i]->append(buffer.data(), static_cast<std::size_t>(got));
      }
    }
  }
  int status = 0;
  waitpid(child, &status, 0);
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

std::vector<std::string> ReaderCommand() {
  const char* given = std::getenv("ORM_READER_COMMAND");
  if (given == nullptr || *given == '\0') return {ORM_READER_BINARY};
  std::vector<std::string> words;
  std::istringstream text(given);
  for (std::string word; text >> word;) words.push_back(word);
  return words;
}

ProcessResult RunReaderHeadless(const std::string& directory, const std::vector<std::string>& arguments) {
  std::vector<std::string> command = ReaderCommand();
  command.insert(command.end(), {"--host=headless", "-C", directory});
  command.insert(command.end(), arguments.begin(), arguments.end());
  return RunProcess(command);
}

void CopySampleIssue(const std::string& directory) {
  std::filesystem::copy_file(ORM_SAMPLE_ISSUE, directory + "/NEWS0009.ORM",
                             std::filesystem::copy_options::overwrite_existing);
}
