/*
 * Shows the help text and waits for a key; the drawing is a lambda because it runs once directly
 * and is then handed to the layer, which can repeat it while the prompt waits.
 */
#include "ui/form_help.hpp"

#include "ui/terminal_screen.hpp"

namespace kesta {

void ShowFormHelp(TerminalScreen& screen) {
  const auto draw = [&screen] {
    screen.SetColours(screen.Colours().form);
    screen.SetWorkWindow();
    screen.ClearWindow();
    screen.GotoXY((kScreenColumns - static_cast<int>(kFormHelpTitle.size())) / 2 + 1, 2);
    screen.Write(kFormHelpTitle);
    int row = 4;
    for (const std::string_view line : kFormHelpLines) {
      screen.GotoXY(1, row++);
      screen.Write(line);
    }
  };
  draw();
  const TerminalScreen::Layer layer(screen, draw);
  screen.PromptOnMessageLine(kFormHelpPrompt);
}

}  // namespace kesta
