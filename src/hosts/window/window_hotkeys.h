#pragma once
#include <SDL.h>

// Keys the window keeps for itself; they never reach the program.
// Alt+Enter: full screen on and off (the BIOS gives nothing for it).
// Print Screen: a PNG of the screen (on a PC it never reached a program either;
//   Ctrl+Print Screen still goes to the program as the BIOS gives it).
// Ctrl+F5: the same, for desktops that keep Print Screen for themselves (the
//   reader has no use for Ctrl+F5).
// Ctrl+Alt+G: hold the pointer in the window for relative mouse motion, or let it go.
// Ctrl+Alt+C: the screen's text onto the clipboard; Ctrl+Alt+A: the whole
//   article the screen shows (the BIOS gives nothing for either).
enum class Hotkey { None, ToggleFullscreen, Screenshot, TogglePointerGrab, CopyScreen, CopyArticle };

Hotkey HotkeyFor(const SDL_Keysym& key);
