/*
 * Maps a key press with its modifiers to a window command; None leaves the key to the emulated
 * program.
 */
#include "hosts/window/window_hotkeys.h"

Hotkey HotkeyFor(const SDL_Keysym& key) {
  const bool alt = (key.mod & KMOD_ALT) != 0;
  const bool ctrl = (key.mod & KMOD_CTRL) != 0;
  switch (key.scancode) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return alt ? Hotkey::ToggleFullscreen : Hotkey::None;
    case SDL_SCANCODE_PRINTSCREEN:
      // With Ctrl held, Print Screen is no hotkey.
      return ctrl ? Hotkey::None : Hotkey::Screenshot;
    case SDL_SCANCODE_F5:
      // Ctrl must be held without Alt or Shift, so other F5 combinations still reach the program.
      return ctrl && !alt && (key.mod & KMOD_SHIFT) == 0 ? Hotkey::Screenshot : Hotkey::None;
    case SDL_SCANCODE_G:
      return alt && ctrl ? Hotkey::TogglePointerGrab : Hotkey::None;
    case SDL_SCANCODE_C:
      return alt && ctrl ? Hotkey::CopyScreen : Hotkey::None;
    case SDL_SCANCODE_A:
      return alt && ctrl ? Hotkey::CopyArticle : Hotkey::None;
    default:
      return Hotkey::None;
  }
}
