/*
 * Builds the components of one assembly and ties them together. References passed to the
 * constructors cover most links; the rest are callbacks installed in the body, where the members
 * they use already exist. The callbacks and the context refer to this very object, so it must stay
 * at its address while they are in use.
 */
#include "driver/assembly.hpp"

#include "codegen/instruction_set.hpp"
#include "directives/directive_table.hpp"
#include "source/diagnostic_context.hpp"

namespace kesta {

// Each nested brace pair of context fills one base class, innermost first, so the order must
// follow the fields of those structs.
Assembly::Assembly(std::ostream& screenOut, bool terminal, FileSystem& fileSystem, std::ostream& diagnosticsOut,
                   bool diagnosticsTerminal)
    : fileSystem(fileSystem),
      screen(screenOut, terminal),
      diag(pass, position, settings, screen),
      diagnosticPrinter(diagnosticsOut),
      diagnosticsTerminal(diagnosticsTerminal),
      listing(pass, position, nesting, location, settings, files),
      source(fileSystem, settings.includeDirectories),
      symbols(diag, pass, position, nesting, section, location, settings),
      debug(image),
      object(pass, position, location, section, processor, diag),
      contexts(nesting.macroDepth, loops.depth, ifLevels.depth),
      context{
          {{{{settings, pass, location, section, eval, diag, listing, processor, symbols, object}, image, used, ram},
            commandLineDefines,
            position,
            nesting,
            source,
            defines,
            macros,
            ifLevels,
            loops,
            contexts},
           fileSystem,
           files,
           debug,
           xref},
          cblock,
          config} {
  // diag is constructed without listing, which it reaches only through these callbacks.
  diag.SetSite(DiagnosticSite{
      .assemblyActive = [this] { return AssemblyActive(*this); },
      .describe = [this](DiagnosticRecord& record) { DescribeSourceContext(*this, record); },
      .listDiagnostic = [this](std::string_view line) { listing.ListDiagnostic(line); },
      .listingToConsole = [this] { return listing.ToConsole(); },
  });
  // object takes diag and symbols takes no object, so symbol records travel through these two
  // hooks.
  symbols.SetObjectWriter(
      [this](std::string_view name, SymbolKind kind, int32_t value) { return object.Symbol(name, kind, value); },
      [this](uint32_t entry) { object.MakeExternal(entry); });
  // objectMode is read at each call, so a setting changed after construction still counts; outside
  // object mode the file symbol is 0.
  source.SetObjectHooks([this](std::string_view name) { return settings.objectMode ? object.FileSymbol(name) : 0; },
                        [this] {
                          if (settings.objectMode) object.EndOfFile();
                        });
  operations = LookUpTables(*this);
  // Each look-up gives 0 for an unknown name, so one hit is enough: "EQU" is reserved through
  // FindDirective.
  symbols.SetReservedWordTest([this](std::string_view upperName) {
    return FindInstruction(*this, upperName) != 0 || FindSpecialMnemonic(*this, upperName) != 0 ||
           FindDirective(upperName) != 0;
  });
}

}  // namespace kesta
