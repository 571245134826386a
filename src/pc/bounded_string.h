#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// A length-prefixed byte string with a declared maximum; a longer value
// keeps only its first characters.
template <std::size_t Max>
struct BoundedString {
  static_assert(Max >= 1 && Max <= 255);
  uint8_t Length = 0;
  std::array<char, Max> Chars{};

  BoundedString() = default;
  BoundedString(std::string_view text) { Assign(text); }  // NOLINT: assigning text is the usual use
  template <std::size_t Other>
  BoundedString(const BoundedString<Other>& other) {  // NOLINT
    Assign(other.View());
  }

  void Assign(std::string_view text) {
    Length = static_cast<uint8_t>(std::min(text.size(), Max));
    std::copy_n(text.begin(), Length, Chars.begin());
  }
  void Append(char c) {
    if (Length < Max) Chars[Length++] = c;
  }
  std::string_view View() const { return {Chars.data(), Length}; }
  // Character n, counted from 1.
  char At(std::size_t n) const { return Chars.at(n - 1); }
  bool operator==(std::string_view text) const { return View() == text; }
};

// An array numbered from 1, as the program's tables are; an index outside
// the table throws instead of reaching beyond it.
template <typename T, std::size_t N>
struct OneBasedArray {
  std::array<T, N> Items{};
  T& operator[](std::size_t n) { return Items.at(n - 1); }
  const T& operator[](std::size_t n) const { return Items.at(n - 1); }
  static constexpr std::size_t Size() { return N; }
};
