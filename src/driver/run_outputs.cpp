/*
 * Works out the output names of a run and clears those files away when it is stopped. The writers
 * drop what they hold open first, and then the files are removed by name.
 */
#include "driver/run_outputs.hpp"

#include "driver/assembly.hpp"
#include "output/hex_writer.hpp"
#include "platform/output_file.hpp"

namespace kesta {

RunOutputNames OutputNamesOf(const Assembly& a) {
  RunOutputNames names{.hex = {},
                       .hexHigh = {},
                       .listing = a.files.listing,
                       .errors = a.files.error,
                       .xref = a.xref.Name(),
                       .debug = a.image.FileName(),
                       .object = a.files.object};
  const HexFormat format = a.settings.hexFormat;
  // Without a hex format or a hex name both hex entries stay empty, which makes the removal loop
  // pass over them.
  if (format == HexFormat::None || a.files.hex.empty()) return names;
  HexFileNames hex = BuildHexFileNames(a.files, format);
  names.hex = std::move(hex.file);
  names.hexHigh = std::move(hex.high);
  return names;
}

void RemoveRunOutputs(Assembly& a) {
  a.listing.DiscardListing();
  a.diag.DiscardErrorFile();
  a.object.Delete(a.fileSystem);
  const RunOutputNames names = OutputNamesOf(a);
  for (const std::string* name :
       {&names.hex, &names.hexHigh, &names.listing, &names.errors, &names.xref, &names.debug, &names.object}) {
    // An empty name marks an output that is off, and a console name has no file behind it.
    if (!name->empty() && !NamesConsole(*name)) a.fileSystem.Remove(*name);
  }
}

}  // namespace kesta
