#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hosts/text/screen_text.h"

// What a sighted reader notices as the reader's screens change, in words:
// for the page's live announcements and the name of what its canvas shows.
// It reads the screens as the reader draws them (the menu's bar and list
// by their highlight, the article by its frame's labels); the spinner and
// the fades change nothing it reads, so they announce nothing.
class ScreenAnnouncer {
 public:
  struct Screen {
    uint8_t mode = 3;
    TextScreen text;  // in a text mode
  };
  // What changed since the screen last looked at, or nothing.
  std::optional<std::string> Look(const Screen& screen);
  // What the screen shows now, in a few words.
  const std::string& Summary() const { return summary_; }

 private:
  enum class Scene : uint8_t { None, Picture, Menu, Article, Text };
  std::optional<std::string> LookAtText(const ScreenLines& lines, const TextScreen& text);
  std::string PictureName() const;

  Scene scene_ = Scene::None;
  std::vector<uint8_t> cells_;  // as last looked at, the spinner's dots as blanks
  ScreenLines lines_;
  std::string summary_;
  std::string menu_place_;       // section, entry and position last announced
  int menu_section_ = 0, menu_entry_ = 0;  // 1-based, of the highlight last seen
  bool menu_seen_ = false;
  std::vector<std::string> window_;  // the article's window rows last seen
};
