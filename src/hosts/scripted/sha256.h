#pragma once
#include <cstdint>
#include <span>
#include <string>

// Lower-case hex SHA-256 of a byte block, for the dump's picture digest.
std::string Sha256Hex(std::span<const uint8_t> bytes);
