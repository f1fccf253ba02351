/*
 * Turns the state left by pass 2 into the run's output files and its exit code. A fatal stop only
 * removes files; otherwise the image is flushed, the cross-reference, listing and error file are
 * completed, and then the hex or object output is settled by the error count. The tables are
 * emptied last, because the writers and the summary draw on them.
 */
#include <cerrno>
#include <iomanip>
#include <sstream>

#include "base/run_errors.hpp"
#include "driver/assembly.hpp"
#include "output/dependency_file.hpp"
#include "output/hex_writer.hpp"
#include "output/listing_image.hpp"
#include "output/listing_trailer.hpp"
#include "source/macros.hpp"

namespace kesta {

namespace {

// Right-aligns in five columns: 42 gets three leading blanks, while a number of six digits is
// printed whole and widens the line.
std::string Field5(unsigned value) {
  std::ostringstream out;
  out << std::setw(5) << value;
  return out.str();
}

// The line total comes in as an argument, but the counts are read live, so diagnostics reported
// during the build step are included.
void WriteSummary(Assembly& a, uint32_t linesAssembled) {
  const DiagnosticCounts& s = a.diag.counts;
  a.screen.EndLine();
  a.screen.WriteLine("Errors          : " + Field5(s.errors));
  a.screen.WriteLine("Warnings        : " + Field5(s.warnings) + " reported, " + Field5(s.warningsSuppressed) +
                     " suppressed");
  a.screen.WriteLine("Messages        : " + Field5(s.messages) + " reported, " + Field5(s.messagesSuppressed) +
                     " suppressed");
  a.screen.WriteLine("Lines Assembled : " + Field5(linesAssembled));
}

// An output that could not be completed ends the run, as a failed write does anywhere; the
// writer left the reason in errno.
void Written(bool complete, std::string_view name) {
  // errno is read here at once, so no other library call may come between the failing writer and
  // this test.
  if (!complete) FailWrite(name, errno);
}

}  // namespace

int BuildOutputs(Assembly& a) {
  const bool absolute = !a.settings.objectMode;
  // Nothing is written after a fatal stop, and 1 is returned whatever exitCode holds.
  if (a.pass.fatalStop) {
    RemoveDebugFile(a.fileSystem, a.image);
    if (absolute) RemoveHexFiles(a.fileSystem, a.files, a.settings.hexFormat);
    if (a.settings.objectMode) a.object.Delete(a.fileSystem);
    return 1;
  }
  if (!a.processor.Selected()) a.diag.ReportRegardlessOfConditions(Diagnostic::ProcessorUndefined);
  if (!a.settings.quiet) {
    a.screen.EndLine();
    a.screen.WriteLine("Building files...");
  }
  // The flush is handed the reporter, so it comes before the error count is printed or decides
  // which files stay.
  a.image.Flush(a.used, a.diag);
  Written(WriteXrefFile(a), a.xref.Name());
  a.symbols.PurgeLocalSymbols();
  const uint32_t linesAssembled = a.source.TotalLineCount();
  if (a.settings.listingFileWanted) {
    // The trailer is listed with these options whatever the source left in force at its end.
    a.listing.options.on = true;
    a.listing.options.columns = 132;
    ListSymbolTable(a.listing, a.symbols,
                    [&](std::string_view name) { return std::string(ReplacementOf(a.defines, name)); });
    if (!a.settings.objectMode) {
      ListMemoryMap(a.listing, MemoryMapTargetOf(a.processor),
                    [&](const UsedPageVisitor& visit) { ForEachImagePage(a.image, visit); });
    }
    ListDiagnosticCounts(a.listing, a.diag.counts);
    Written(a.listing.CloseListing(), a.files.listing);
  }
  if (!a.settings.objectMode) Written(FinishDebugFile(a), a.image.FileName());
  Written(a.diag.CloseErrorFile(), a.files.error);
  if (a.settings.objectMode) Written(a.object.Finish(), a.files.object);
  if (a.diag.counts.errors > 0) a.pass.exitCode = 1;
  // The indicator must be true again while the hex file is written.
  a.pass.pass1 = true;
  // With 2 errors, for example, exitCode is 1, the hex files are removed and neither a new hex
  // file nor a dependency file is written.
  if (absolute && a.diag.counts.errors > 0) RemoveHexFiles(a.fileSystem, a.files, a.settings.hexFormat);
  if (absolute && a.diag.counts.errors == 0 && a.settings.hexFormat != HexFormat::None)
    Written(WriteHexFile(a), BuildHexFileNames(a.files, a.settings.hexFormat).file);
  if (a.diag.counts.errors == 0 && a.pass.exitCode == 0) Written(WriteDependencyFile(a), DependencyFileOf(a));
  if (a.settings.objectMode) RemoveDebugFile(a.fileSystem, a.image);
  if (!a.settings.quiet && !a.listing.ToConsole()) WriteSummary(a, linesAssembled);
  DiscardAllMacros(a.macros);
  a.defines.Clear();
  a.symbols.Clear();
  a.source.DiscardAll();
  // The object file has been finished above by now; a nonzero exit code takes it away again.
  if (a.settings.objectMode && a.pass.exitCode != 0) a.object.Delete(a.fileSystem);
  a.screen.Flush();
  return a.pass.exitCode;
}

}  // namespace kesta
