#include "driver/assembly.hpp"

#include "codegen/instruction_set.hpp"
#include "directives/directive_table.hpp"

namespace kesta {

Assembly::Assembly(std::ostream& screenOut, bool terminal, FileSystem& fileSystem)
    : fileSystem(fileSystem),
      screen(screenOut, terminal),
      diag(state, settings, screen),
      listing(state, settings, files),
      source(fileSystem),
      symbols(diag, state, settings),
      debug(image),
      object(state, processor, diag) {
  diag.SetSite(DiagnosticSite{
      .assemblyActive = [this] { return AssemblyActive(*this); },
      .currentFileName = [this] {
        const SourceFileRecord* record = source.Current(state);
        return record ? record->name : std::string{};
      },
      .listDiagnostic = [this](std::string_view line) { listing.ListDiagnostic(line); },
      .listingToConsole = [this] { return listing.ToConsole(); },
  });
  symbols.SetObjectWriter(
      [this](std::string_view name, SymbolKind kind, int32_t value) { return object.Symbol(name, kind, value); },
      [this](uint32_t entry) { object.MakeExternal(entry); });
  source.SetObjectHooks(
      [this](std::string_view name) { return settings.objectMode ? object.FileSymbol(name) : 0; },
      [this] {
        if (settings.objectMode) object.EndOfFile();
      });
  symbols.SetReservedWordTest([this](std::string_view upperName) {
    return FindInstruction(*this, upperName) != 0 || FindSpecialMnemonic(*this, upperName) != 0 ||
           FindDirective(upperName) != 0;
  });
}

}  // namespace kesta
