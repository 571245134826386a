// The Debian package as a packager builds it (dpkg-buildpackage from a copy
// of the sources), checked by lintian, listed by dpkg-deb, installed into a
// private dpkg root and removed again, and its reader run from the
// unpacked tree. Nothing is installed on the machine itself.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "support/as_other_user.h"
#include "support/child_process.h"
#include "support/dump_reader.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;
// The reader's whole standard output after a good headless run. It is compared for equality,
// trailing newline included, so one extra printed line fails the test.
constexpr const char* kSlogan = "Orm '92 - Innovation where others are grossly mutilated!\n";

// What the package must hold, beside its documentation.
const std::set<std::string> kPackaged = {
    "/usr/bin/ormnews",
    "/usr/bin/ormtool",
    "/usr/share/ormnews/NEWS0009.ORM",
    "/usr/share/man/man1/ormnews.1.gz",
    "/usr/share/man/man1/ormtool.1.gz",
    "/usr/share/applications/ormnews.desktop",
    "/usr/share/mime/packages/ormnews.xml",
    "/usr/share/metainfo/org.ormnews.ormnews.metainfo.xml",
    "/usr/share/bash-completion/completions/ormnews",
    "/usr/share/bash-completion/completions/ormtool",
    "/usr/share/icons/hicolor/16x16/apps/ormnews.png",
    "/usr/share/icons/hicolor/22x22/apps/ormnews.png",
    "/usr/share/icons/hicolor/24x24/apps/ormnews.png",
    "/usr/share/icons/hicolor/32x32/apps/ormnews.png",
    "/usr/share/icons/hicolor/48x48/apps/ormnews.png",
    "/usr/share/icons/hicolor/64x64/apps/ormnews.png",
    "/usr/share/icons/hicolor/128x128/apps/ormnews.png",
    "/usr/share/icons/hicolor/256x256/apps/ormnews.png",
};

// The sources as a clean clone has them: what git tracks or would track,
// else the tree without its build folders.
void CopySources(const std::string& to) {
  // --cached gives the tracked files; --others with --exclude-standard adds untracked ones that no
  // ignore rule covers, so a new source file takes part before it is committed. The names are
  // relative to the source folder.
  const ProcessResult listed =
      RunProcess({"git", "-C", ORM_SOURCE_DIR, "ls-files", "--cached", "--others", "--exclude-standard"});
  // A failing git, as outside a repository, or an empty list falls through to the folder walk
  // below.
  if (listed.exit_code == 0 && !listed.out.empty()) {
    std::istringstream names(listed.out);
    for (std::string name; std::getline(names, name);) {
      const fs::path from = fs::path(ORM_SOURCE_DIR) / name;
      if (!fs::exists(from)) continue;  // deleted, not yet committed
      // fs::copy does not make missing parent folders. A parent that an earlier file already made
      // is no error here.
      fs::create_directories((fs::path(to) / name).parent_path());
      fs::copy(from, fs::path(to) / name, fs::copy_options::copy_symlinks);
    }
    return;
  }
  // Just the top level is filtered: "build" and "build-debug" are passed over, while a folder of
  // that name deeper down is copied with its parent.
  for (const fs::directory_entry& entry : fs::directory_iterator(ORM_SOURCE_DIR)) {
    const std::string name = entry.path().filename().string();
    if (name == ".git" || name.starts_with("build") || name.starts_with("obj-")) continue;
    fs::copy(entry.path(), fs::path(to) / name, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  }
}

// The newline that ends the text adds no empty line: "a\nb\n" gives two lines and empty text gives
// none. Blank lines in between are kept as empty strings.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The files (not folders) dpkg-deb lists, as installed paths.
std::set<std::string> PackagedFiles(const std::string& deb) {
  const ProcessResult listed = RunProcess({"dpkg-deb", "--contents", deb});
  EXPECT_EQ(listed.exit_code, 0) << listed.err;
  std::set<std::string> files;
  for (const std::string& line : Lines(listed.out)) {
    // Names are listed relative to the root, as in "... ./usr/bin/ormtool". The match is at the
    // space, so two characters further on the path starts with its slash: "/usr/bin/ormtool".
    const std::size_t at = line.find(" ./");
    // Folders end in a slash. The npos test has to come first: it keeps back() away from an empty
    // line.
    if (at == std::string::npos || line.back() == '/') continue;
    // A symbolic link is listed as "name -> target", and only the name is kept. With the match at
    // 50 and the arrow at 70, the path starts at 52 and is 70 - 50 - 2 = 18 characters long.
    files.insert(line.substr(at + 2, line.find(" -> ") == std::string::npos ? std::string::npos
                                                                              : line.find(" -> ") - at - 2));
  }
  return files;
}

TEST(DebianPackage, BuildsCleanAndInstallsWhatItShould) {
  if (!OnPath("dpkg-buildpackage") || !OnPath("dh")) {
    GTEST_SKIP() << "debhelper and dpkg-dev are not installed: the Debian package is not built";
  }
  TempDir dir;
  // dpkg-buildpackage puts its results in the parent of the source folder. One level down, they
  // land in the temporary folder, where the loop after the build looks for them.
  const std::string sources = dir.path() + "/ormnews";
  fs::create_directories(sources);
  CopySources(sources);
  // As many jobs as the machine has cores, six at most.
  const unsigned jobs = std::clamp(std::thread::hardware_concurrency(), 1u, 6u);
  // -us and -uc leave the results unsigned, so no signing key is needed; -b builds binary packages
  // only.
  const Finished built = RunToEnd({"dpkg-buildpackage", "-us", "-uc", "-b"},
                                  {{"DEB_BUILD_OPTIONS", "parallel=" + std::to_string(jobs)},
                                   {"DEB_BUILD_PROFILES", std::nullopt}},
                                  sources, std::chrono::minutes(15));
  // A failure shows the last 4000 characters of the build log. std::min keeps the subtraction from
  // wrapping on a short log: 1500 characters start at 0, 10000 at 6000.
  ASSERT_EQ(built.status, 0) << built.out.substr(built.out.size() - std::min<std::size_t>(built.out.size(), 4000))
                             << built.err;
  std::string deb, changes;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    // The underscore ends the package name, so a sibling such as ormnews-dbgsym_... is not taken
    // for the package itself.
    if (name.starts_with("ormnews_") && name.ends_with(".deb")) deb = entry.path().string();
    if (name.starts_with("ormnews_") && name.ends_with(".changes")) changes = entry.path().string();
  }
  ASSERT_FALSE(deb.empty());

  if (OnPath("lintian")) {
    // The .changes file names the results of the build, so lintian checks them together.
    const ProcessResult linted = RunProcess({"lintian", changes});
    std::vector<std::string> found;
    for (const std::string& line : Lines(linted.out)) {
      // Only errors and warnings count; lintian's milder remarks may appear.
      if (line.starts_with("E: ") || line.starts_with("W: ")) found.push_back(line);
    }
    EXPECT_TRUE(found.empty()) << linted.out;
    EXPECT_EQ(linted.exit_code, 0) << linted.out << linted.err;
  } else {
    // A note and not a skip: GTEST_SKIP would end the test here, before the package is listed and
    // installed.
    std::cerr << "lintian is not installed: the package was not linted\n";
  }

  const std::set<std::string> files = PackagedFiles(deb);
  for (const std::string& file : kPackaged) EXPECT_TRUE(files.contains(file)) << file << " is not packaged";

  // dpkg -i, -L and -r, in a dpkg root of the test's own; the libraries the
  // package depends on are the machine's, which that root does not list.
  const std::string root = dir.path() + "/root";
  for (const char* folder : {"var/lib/dpkg/info", "var/lib/dpkg/updates", "var/lib/dpkg/triggers", "var/log"}) {
    fs::create_directories(root + "/" + folder);
  }
  // An empty status file is a dpkg database with no package installed.
  dir.Write("root/var/lib/dpkg/status", "");
  dir.Write("root/var/lib/dpkg/available", "");
  // --force-not-root lets dpkg go on without superuser rights. --force-script-chrootless runs
  // maintainer scripts without a chroot into this root, which holds no shell to run them.
  const std::vector<std::string> dpkg = {"dpkg", "--root=" + root, "--log=" + dir.path() + "/dpkg.log",
                                         "--force-not-root", "--force-script-chrootless"};
  // Copies the common options for each call, so one action's arguments never reach the next.
  auto with = [&dpkg](std::vector<std::string> more) {
    std::vector<std::string> command = dpkg;
    command.insert(command.end(), more.begin(), more.end());
    return command;
  };
  // With nothing listed as installed, every dependency looks unmet; --force-depends turns that
  // from an error into a warning.
  const ProcessResult installed = RunProcess(with({"--force-depends", "--install", deb}));
  ASSERT_EQ(installed.exit_code, 0) << installed.out << installed.err;
  const ProcessResult listed = RunProcess(with({"--listfiles", "ormnews"}));
  EXPECT_EQ(listed.exit_code, 0) << listed.err;
  const std::vector<std::string> listed_lines = Lines(listed.out);
  const std::set<std::string> listed_files(listed_lines.begin(), listed_lines.end());
  for (const std::string& file : kPackaged) EXPECT_TRUE(listed_files.contains(file)) << file << " is not listed";
  for (const std::string& file : kPackaged) EXPECT_TRUE(fs::exists(root + file)) << file << " is not installed";

  // The installed reader reads the installed sample from a read-only folder,
  // and in a folder without an issue names that sample.
  const std::string sample = root + "/usr/share/ormnews/NEWS0009.ORM";
  const std::string runs = dir.path() + "/runs", work = dir.path() + "/work", empty = dir.path() + "/empty";
  fs::create_directories(runs);
  fs::create_directories(work);
  fs::create_directories(empty);
  // chmod sets the mode exactly, whereas the mode of a newly made folder is cut by the umask. The
  // other user writes the dump into runs.
  chmod(runs.c_str(), 0777);
  chmod(empty.c_str(), 0777);
  chmod(work.c_str(), 0555);
  // The other user must be able to pass through this folder to reach anything below it.
  chmod(dir.path().c_str(), 0755);
  const std::string dump = runs + "/d.jsonl";
  // The outcome comes back as a number: 0 is good, 101 a folder that could not be entered, 100 a
  // wrong first run, 102 a wrong answer where there is no issue.
  const int status = RunAsUnprivileged([&] {
    if (chdir(work.c_str()) != 0) return 101;
    const ProcessResult read = RunProcess({root + "/usr/bin/ormnews", "--host=headless",
                                           "--keys=Enter Enter snap Esc Esc", "--dump=" + dump, sample},
                                          {"TMPDIR=" + runs});
    if (read.exit_code != 0 || read.out != kSlogan || !read.err.empty()) return 100;
    if (chdir(empty.c_str()) != 0) return 101;
    const ProcessResult none = RunProcess({root + "/usr/bin/ormnews", "--host=headless", "--keys=Enter"});
    const bool named = none.err.find("(the sample issue is installed: ormnews " + sample + ").") != std::string::npos;
    if (none.exit_code == 2 && named) return 0;
    // Kept in the folder open to everyone, so that the failure message below can show what the
    // reader said.
    std::ofstream(runs + "/said") << none.exit_code << " " << none.err;
    return 102;
  });
  EXPECT_EQ(status, 0) << dir.Read("runs/said");
  const std::vector<nlohmann::json> snapshots = ReadDump(dump);
  // Fatal, because the next line indexes the list.
  ASSERT_EQ(snapshots.size(), 2u);
  EXPECT_NE(snapshots[0]["text"].dump().find("Welcome aboard"), std::string::npos) << snapshots[0]["text"];

  const ProcessResult removed = RunProcess(with({"--remove", "ormnews"}));
  EXPECT_EQ(removed.exit_code, 0) << removed.out << removed.err;
  std::vector<std::string> left;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    // Cuts the root off, leaving the path as the package knows it, such as "/usr/bin".
    const std::string path = entry.path().string().substr(root.size());
    // "/var" and "/var/lib" are matched exactly, so a stray "/var/cache" would still be reported.
    // Folders count too: an empty "/usr" left behind fails the test.
    const bool dpkg_own = path == "/var" || path == "/var/lib" || path.starts_with("/var/lib/dpkg") ||
                          path.starts_with("/var/log");
    if (!dpkg_own) left.push_back(path);
  }
  EXPECT_TRUE(left.empty()) << "left behind: " << (left.empty() ? "" : left.front());
}
}  // namespace
