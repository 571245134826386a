#include <CLI/CLI.hpp>
#include <iostream>

#include "ormtool/check_command.h"
#include "ormtool/pack_command.h"
#include "ormtool/unpack_command.h"

int main(int argc, char** argv) {
  CLI::App app{"ormtool: builds an ormnews issue's data file and artwork from editable sources"};
  app.require_subcommand(1);

  std::string pack_directory, pack_output = "NEWS0009.ORM";
  CLI::App* pack = app.add_subcommand("pack", "Pack an issue folder (issue.toml and its texts) into a data file");
  pack->add_option("directory", pack_directory, "the issue folder")->required();
  pack->add_option("-o,--output", pack_output, "the data file to write")->capture_default_str();

  std::string unpack_file, unpack_directory;
  bool unpack_force = false;
  CLI::App* unpack = app.add_subcommand(
      "unpack", "Turn a data file back into an issue folder: issue.toml and one UTF-8 text per article");
  unpack->add_option("file", unpack_file, "the data file to read")->required();
  unpack->add_option("-o,--output", unpack_directory, "the issue folder to write")->required();
  unpack->add_flag("-f,--force", unpack_force, "write over an issue.toml that is already there");

  std::string check_file;
  CLI::App* check = app.add_subcommand(
      "check", "Report what the reader would cut, skip or refuse in a data file, with file offsets");
  check->add_option("file", check_file, "the data file to check")->required();

  CLI11_PARSE(app, argc, argv);
  if (pack->parsed()) return RunPack(pack_directory, pack_output, std::cerr);
  if (unpack->parsed()) return RunUnpack(unpack_file, unpack_directory, unpack_force, std::cout, std::cerr);
  if (check->parsed()) return RunCheck(check_file, std::cout, std::cerr);
  return 0;
}
