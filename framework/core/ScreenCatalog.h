// Every window of the program, derived from the screens' entries and checked.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/ResponseTable.h"
#include "framework/core/ScreenEntry.h"

namespace keno {

// Every window of the program, from its entries. Derives what the entries imply: the
// main window's launch buttons and "Help" items (left half of the window top to bottom,
// then the right half), the shared response table with the launch mapping, the dialog
// commands and the redraw commands, and the stages the Exit guards ask about.
class ScreenCatalog {
  public:
    // Gives new screens their codes, ids and names (FromCatalog), derives the rest, and
    // checks every rule. Builds what it can of a faulty catalog; Faults() says what is wrong.
    explicit ScreenCatalog(std::vector<ScreenEntry> entries);
    ScreenCatalog(const ScreenCatalog&) = delete;
    ScreenCatalog& operator=(const ScreenCatalog&) = delete;

    // Every broken rule, one line each naming the screen, the value and the rule (a code or
    // id used twice, a launch button over another or over the logo, a help command that
    // another menu uses, a dialog off its window, ...); empty when sound.
    const std::vector<std::string>& Faults() const { return faults_; }

    // In code order, the main window first.
    const std::vector<ScreenEntry>& Entries() const { return entries_; }
    const ScreenEntry* Find(WindowCode code) const;
    const ScreenDefinition* FindDefinition(WindowCode code) const;
    const ScreenEntry& Main() const;
    // The entries with this command-line name, in code order.
    std::vector<const ScreenEntry*> Named(std::string_view cliName) const;
    // The command-line names, each once, in code order.
    std::vector<std::string> CliNames() const;

    // The second stage that a selection opens, and the selection a second stage opens over.
    const ScreenEntry* SecondStageOver(WindowCode selection) const;
    const ScreenEntry* SelectionUnder(WindowCode secondStage) const;
    Stage StageOf(WindowCode code) const;

    // A dialog by resource name ("About", "DIALOG_5a", ...), and the one a command opens.
    const DialogResource* FindDialog(std::string_view name) const;
    const DialogResource* DialogOfCommand(int command) const;
    // Every dialog of every entry.
    std::vector<const DialogResource*> AllDialogs() const;

    // The table every window shares.
    const ResponseTable& SharedResponses() const { return shared_; }

  private:
    std::vector<ScreenEntry> entries_;
    std::deque<std::string> names_;  // the dialog names the catalog gave
    std::vector<std::string> faults_;
    ResponseTable shared_;
};

// The shared responses of a catalog (framework/core/SharedResponses.cpp).
ResponseTable MakeSharedResponses(const ScreenCatalog& catalog);

}  // namespace keno
