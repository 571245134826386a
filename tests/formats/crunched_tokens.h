#pragma once
#include <cstdint>
#include <span>
#include <vector>

// A crunched stream cut into its codes, for tests that look at its shape.
struct CrunchedToken {
  uint8_t Code = 0;
  std::vector<uint8_t> Operands;
  bool Complete = true;  // false when the stream ends inside the operands
};

inline std::vector<CrunchedToken> TokensOf(std::span<const uint8_t> stream) {
  std::vector<CrunchedToken> tokens;
  std::size_t at = 0;
  while (at < stream.size()) {
    CrunchedToken token;
    token.Code = stream[at++];
    const std::size_t operands = token.Code == 25 ? 1 : token.Code == 26 ? 2 : 0;
    for (std::size_t k = 0; k < operands; ++k) {
      if (at == stream.size()) {
        token.Complete = false;
        break;
      }
      token.Operands.push_back(stream[at++]);
    }
    tokens.push_back(token);
  }
  return tokens;
}

inline int CountCode(const std::vector<CrunchedToken>& tokens, uint8_t code) {
  int count = 0;
  for (const CrunchedToken& token : tokens) count += token.Code == code ? 1 : 0;
  return count;
}
