/*
 * Packs an issue folder in memory, reports problems and warnings with the folder put before each,
 * and writes the data file only when packing succeeded, so a refused run leaves an existing output
 * as it was.
 */
#include "ormtool/pack_command.h"

#include "authoring/whole_files.h"

int RunPack(const std::string& directory, const std::string& output, std::ostream& errors,
            const PackOptions& options) {
  const PackedIssue packed = PackIssueFolder(directory, options);
  for (const std::string& problem : packed.errors) errors << directory << "/" << problem << "\n";
  for (const std::string& warning : packed.warnings) errors << directory << "/" << AsWarning(warning) << "\n";
  if (!packed.Packed()) {
    // Without errors, the refusal comes from warnings under --strict.
    if (packed.errors.empty()) {
      errors << "ormtool pack: " << packed.warnings.size() << " warning(s) and --strict; " << output
             << " was not written\n";
    } else {
      errors << "ormtool pack: " << packed.errors.size() << " problem(s); " << output << " was not written\n";
    }
    return 1;
  }
  return WriteFileAtomically(output, packed.bytes, errors) ? 0 : 1;
}
