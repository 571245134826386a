#pragma once
#include <optional>
#include <string>

// What the reader's command line asks of the hosts: it only chooses and
// steers the host. Every host takes the same options.
enum class HostKind { Auto, Window, Terminal, Headless, Web };
// How the window shows the VGA's picture: on a 4:3 monitor's shape, or in
// the frame's own square pixels.
enum class Aspect { FourThree, Square };

struct ReaderOptions {
  HostKind host = HostKind::Auto;
  std::optional<std::string> directory;
  std::optional<std::string> issue_path;  // a data file, or a folder that holds one
  std::optional<std::string> watch_folder;  // an issue's sources, previewed live
  std::optional<std::string> keys;       // the script's text
  std::optional<std::string> keys_file;  // or the file that holds it
  std::optional<std::string> dump_file;
  std::optional<std::string> screenshot_file;
  std::optional<std::string> open_place;  // "3.2" or "3.2.40": where to go after the title
  bool resume = false;                    // go where the reader last was in this issue
  std::optional<bool> mouse;  // unset: the host decides
  int scale = 0;              // the window's whole vertical factor; 0: the window chooses
  Aspect aspect = Aspect::FourThree;
  bool fullscreen = false;
  bool crt = false;  // scanlines and an aperture mask over the 4:3 picture
  bool help = false;
  bool version = false;
};
