#include "driver/assembly.hpp"


namespace kesta {

Assembly::Assembly(std::ostream& screenOut, bool terminal)
    : screen(screenOut, terminal),
      diag(state, settings, screen),
      listing(state, settings, files),
      symbols(diag, state, settings) {
  diag.SetSite(DiagnosticSite{
      .assemblyActive = [this] { return AssemblyActive(*this); },
      .currentFileName = [this] {
        const SourceFileRecord* record = source.Current(state);
        return record ? record->name : std::string{};
      },
      .listDiagnostic = [this](std::string_view line) { listing.ListDiagnostic(line); },
      .listingToConsole = [this] { return listing.ToConsole(); },
  });
}

}  // namespace kesta
