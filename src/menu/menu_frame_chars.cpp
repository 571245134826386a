#include "menu/menu_frame_chars.h"

#include <array>

namespace {
constexpr auto Cp437(int code) { return static_cast<char>(code); }

// Indexed by style: 0 and everything above 2 use the first entry.
constexpr auto kMenuFrameCharSets = std::to_array<MenuFrameCharSet>({
    {' ', ' ', ' ', ' '},
    {Cp437(218), Cp437(217), Cp437(179), Cp437(196)},
    {Cp437(201), Cp437(188), Cp437(186), Cp437(205)},
});
static_assert(kMenuFrameCharSets.size() == 3);
}  // namespace

MenuFrameCharSet ChooseMenuFrameChars(uint8_t style) {
  return style < kMenuFrameCharSets.size() ? kMenuFrameCharSets[style] : kMenuFrameCharSets[0];
}
