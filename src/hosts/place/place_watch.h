#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "hosts/place/reader_place.h"
#include "pc/pc_facts.h"

class Machine;

// Where the reader is, as a person sees it on the screen: the entry
// highlighted on the menu's bar and list, and in an article the line at the
// top of the text window, found among the article's lines in the data file.
// The program is only looked at, never asked.
class PlaceWatch {
 public:
  explicit PlaceWatch(std::string file) : file_(std::move(file)) {}

  // Looks at the screen; true when the place changed since the last look.
  bool Look(const Machine& machine);
  // The article or picture being read; none in the title and the menu.
  const std::optional<ReaderPlace>& Place() const { return place_; }

 private:
  void LookAtMenu(std::span<const uint8_t> cells);
  std::optional<int> TopLine(std::span<const uint8_t> cells, const ReaderPlace& place) const;
  const std::vector<std::string>& ArticleLines(const ReaderPlace& place) const;

  std::string file_;
  std::array<uint8_t, kTextBytes> seen_{};
  std::optional<ReaderPlace> highlighted_;  // on the menu, last seen
  std::optional<ReaderPlace> place_;
  mutable std::optional<ReaderPlace> lines_of_;
  mutable std::vector<std::string> lines_;
};
