#include "ui/form_session.hpp"

#include <exception>
#include <memory>
#include <optional>

#include "base/program_end.hpp"
#include "cli/command_line.hpp"
#include "cli/exit_handler.hpp"
#include "driver/assembly.hpp"
#include "ui/form.hpp"
#include "ui/form_fields.hpp"
#include "ui/screen_log.hpp"
#include "ui/terminal_screen.hpp"

namespace kesta {
namespace {

// The form and its screen, made when a run first asks for its files. The values stay from
// one F10 to the next, as the person left them.
class FormSession {
 public:
  // What the assemblies write as diagnostics; the form's runs show them on its screen.
  explicit FormSession(std::ostream& diagnostics) : diagnostics_(diagnostics) {}

  bool Active() const { return screen_ != nullptr; }

  void Ask(Assembly& a) {
    if (!screen_) {
      std::unique_ptr<TextDevice> device = OpenTerminalDevice();
      if (!device) HaltWithText(kExitErrors, "No file specified");
      device_ = device.get();
      screen_ = std::make_unique<TerminalScreen>(std::move(device));
      screen_->DetectVideo();
      values_.emplace(a.files.sourceExtension);
    }
    screen_->EnsureRoom();
    screen_->ScreenSetUp(a.settings.screenTypeGiven, a.settings.screenType, false);
    RunForm(a, *screen_, *values_);
    screen_->ClearWorkArea();
    log_ = std::make_unique<ScreenLog>(*screen_);
    output_.rdbuf(log_.get());
    a.screen.Redirect(output_);
    diagnostics_.rdbuf(log_.get());
    // Ctrl-C stops an assembly as it does on the command line.
    device_->AllowBreak(true);
  }

  // After the run: the closing prompt below its screen text.
  void Finished() {
    output_.flush();
    device_->AllowBreak(false);
    screen_->ClosingPrompt();
    output_.rdbuf(nullptr);
    diagnostics_.rdbuf(nullptr);
    log_.reset();
  }

  // A run that ended the program: its message in the screen's halt, then the end.
  [[noreturn]] void End(const ProgramOutcome& outcome) {
    output_.flush();
    device_->AllowBreak(false);
    if (!outcome.message.empty() && outcome.exitCode != kExitBreak) {
      screen_->ShowHaltPrompt(outcome.message);
    }
    throw ProgramEnd(outcome.exitCode, "");
  }

 private:
  std::unique_ptr<TerminalScreen> screen_;
  TextDevice* device_ = nullptr;  // owned by screen_
  std::optional<FormValues> values_;
  std::unique_ptr<ScreenLog> log_;
  std::ostream output_{nullptr};
  std::ostream& diagnostics_;
};

}  // namespace

int RunAssemblies(std::span<const std::string> args, std::ostream& out, bool outIsTerminal,
                  std::ostream& diagnosticsOut, bool diagnosticsAreTerminal) {
  // The diagnostics leave through a stream of their own, which the form can turn to its screen.
  std::ostream diagnostics(diagnosticsOut.rdbuf());
  diagnostics.flags(diagnosticsOut.flags());
  FormSession session(diagnostics);
  for (;;) {
    try {
      Assembly assembly(out, outIsTerminal, DiskFiles(), diagnostics, diagnosticsAreTerminal);
      ResetFileNames(assembly.files);
      SetUp(assembly, args, [&session](Assembly& a) { session.Ask(a); });
      // No colour codes in the form's own screen text.
      if (session.Active()) assembly.diagnosticPrinter.SetColour(false);
      const int exitCode = RunAssembly(assembly);
      if (!session.Active()) return exitCode;
      session.Finished();
    } catch (...) {
      if (!session.Active()) throw;
      session.End(OutcomeOf(std::current_exception()));
    }
  }
}

}  // namespace kesta
