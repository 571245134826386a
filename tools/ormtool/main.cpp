#include <CLI/CLI.hpp>
#include <iostream>

#include "ormtool/pack_command.h"

int main(int argc, char** argv) {
  CLI::App app{"ormtool: builds an ormnews issue's data file and artwork from editable sources"};
  app.require_subcommand(1);

  std::string pack_directory, pack_output = "NEWS0009.ORM";
  CLI::App* pack = app.add_subcommand("pack", "Pack an issue folder (issue.toml and its texts) into a data file");
  pack->add_option("directory", pack_directory, "the issue folder")->required();
  pack->add_option("-o,--output", pack_output, "the data file to write")->capture_default_str();

  CLI11_PARSE(app, argc, argv);
  if (pack->parsed()) return RunPack(pack_directory, pack_output, std::cerr);
  return 0;
}
