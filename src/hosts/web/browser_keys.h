#pragma once
#include <optional>
#include <string_view>

#include "pc/machine.h"

// A key press as the browser reports it: KeyboardEvent.code (where the key
// sits) and .key (what it types on the person's layout), with Shift, Ctrl
// and Alt. AltGr is not Ctrl+Alt: the page passes neither for it.
struct BrowserKey {
  std::string_view code;
  std::string_view key;
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

// The (scan code, character) pair the keyboard BIOS gives for it. Keys that
// type no character (arrows, Home, F-keys, Esc, Enter) are taken by where
// they sit; characters by what they are, so every layout types what its
// keys say: ASCII as the key that types it, other characters of code page
// 437 with the scan code of the key pressed. None for what the BIOS gives
// nothing for.
std::optional<KeyPair> BiosKeyForBrowser(const BrowserKey& key);
