#pragma once
#include <cstddef>
#include <optional>
#include <string_view>

// The TOML library reads nested keys, tables and arrays by recursion, and a
// source of a few hundred kilobytes can nest deep enough to overflow its
// stack. So the nesting is measured first, without recursion: dotted keys
// and table headers by their parts, inline tables and arrays by their
// brackets.
constexpr std::size_t kMaxTomlNesting = 64;

// The 1-based line where `toml` first nests deeper than `max_depth`.
std::optional<std::size_t> DeepNestingLine(std::string_view toml, std::size_t max_depth = kMaxTomlNesting);
