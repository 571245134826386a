#pragma once
#include <array>
#include <cstdint>

// A full-screen picture: 256 palette entries of 6-bit red, green and blue,
// then 320x200 pixels, top row first.
constexpr std::size_t kPaletteBytes = 768;
using PictureBlock = std::array<uint8_t, 64768>;

// Fades whatever the DAC holds to black in 64 steps, two retraces a step.
void FadePaletteOut();
// Shows a picture until a key, then returns in text mode with the font installed.
void ShowPicture(const PictureBlock& block);
// Waits for one key, both bytes of one without a character, then flushes.
void WaitForKey();
