#pragma once
#include <array>
#include <string>
#include <string_view>

// What the terminal can decode, as the locale's codeset says: UTF-8, or
// anything else, which gets ASCII only, so no byte of 0x80 or more reaches
// a terminal that would show it as something else.
enum class TerminalCodeset : uint8_t { Utf8, Ascii };

// A codeset's name as nl_langinfo gives it or a locale's name carries it
// ("UTF-8", "utf8", "ANSI_X3.4-1968", "ISO-8859-1").
TerminalCodeset CodesetNamed(std::string_view name);
// The codeset of the locale the environment asks for (LC_ALL, LC_CTYPE,
// LANG); a locale that is not installed is judged by its name.
TerminalCodeset CodesetOfEnvironment();

// An ASCII character that stands in for one the codeset has not: lines and
// corners of frames as - | = +, blocks and shades as # and the like, Latin
// letters without their accents, arrows as < > ^ v; '?' where none fits.
char32_t AsciiStandIn(char32_t character);
// A font's shapes, each through AsciiStandIn.
std::array<char32_t, 256> AsciiShapes(const std::array<char32_t, 256>& shapes);
// UTF-8 text with every character past ASCII through AsciiStandIn.
std::string AsciiText(std::string_view utf8);
