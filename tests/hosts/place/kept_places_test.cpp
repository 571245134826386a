/*
 * Checks which file the reader's places are kept in and how many issues it holds. The path is
 * worked out from the environment, and keeping or looking up a place takes that path and the
 * issue's key, so the later tests can use a file in a temporary folder.
 */
#include "hosts/place/kept_places.h"

#include <gtest/gtest.h>

#include "support/scoped_environment.h"
#include "support/temp_dir.h"

namespace {
TEST(KeptPlaces, AreKeptInTheUsersStateFolder) {
  struct Case {
    std::optional<std::string> state, home;
    std::string path;
  };
  // A folder counts only when its path is absolute: "state" and "" both fall back to HOME, and a
  // relative HOME leaves no path.
  const Case cases[] = {
      {"/state", "/home/a", "/state/ormnews/places"},
      {"state", "/home/a", "/home/a/.local/state/ormnews/places"},
      {std::nullopt, "/home/a", "/home/a/.local/state/ormnews/places"},
      {"", "/home/a", "/home/a/.local/state/ormnews/places"},
      {"state", "home", ""},
      {std::nullopt, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    ScopedEnvironment environment;
    for (const auto& [name, value] :
         {std::pair{"XDG_STATE_HOME", c.state}, std::pair{"HOME", c.home}}) {
      // Unset and empty are separate cases, so a missing value is not set to "".
      if (value) {
        environment.Set(name, *value);
      } else {
        environment.Unset(name);
      }
    }
    EXPECT_EQ(KeptPlacesPath(), c.path)
        << c.state.value_or("(unset)") << ", " << c.home.value_or("(unset)");
  }
}

// With nowhere to keep them, places are neither read nor kept.
TEST(KeptPlaces, WithNoPathThereAreNone) {
  KeepPlace("", "digest", ReaderPlace{1, 1, 0});
  EXPECT_EQ(KeptPlace("", "digest"), std::nullopt);
}

TEST(KeptPlaces, TheOldestIssueGoesPastSixtyFour) {
  const TempDir dir;
  // The folders on the way to the file do not exist yet; keeping the first place has to make them.
  const std::string path = dir.File("state/ormnews/places");
  // The section varies with n so that a mixed-up issue shows: issue2 gets 3, issue4 gets 5.
  for (int n = 1; n <= 65; ++n) {
    KeepPlace(path, "issue" + std::to_string(n), ReaderPlace{n % 9 + 1, 1, 0});
  }
  EXPECT_EQ(KeptPlace(path, "issue1"), std::nullopt);
  EXPECT_EQ(KeptPlace(path, "issue2"), (ReaderPlace{3, 1, 0}));
  EXPECT_EQ(KeptPlace(path, "issue65"), (ReaderPlace{3, 1, 0}));
  // Kept again, an issue is the newest: the next one pushes out the one after it.
  KeepPlace(path, "issue2", ReaderPlace{2, 2, 20});
  KeepPlace(path, "issue66", ReaderPlace{1, 1, 0});
  EXPECT_EQ(KeptPlace(path, "issue2"), (ReaderPlace{2, 2, 20}));
  EXPECT_EQ(KeptPlace(path, "issue3"), std::nullopt);
  EXPECT_EQ(KeptPlace(path, "issue4"), (ReaderPlace{5, 1, 0}));
  std::size_t lines = 0;
  for (const char c : dir.Read("state/ormnews/places")) lines += c == '\n' ? 1 : 0;
  // Keeping issue2 twice must have replaced its line, not added a second.
  EXPECT_EQ(lines, 64u);
}
}  // namespace
