#pragma once

#include <span>
#include <string_view>

// What a command of the main window does, as the window routes it. Commands whose work is not
// in the editor yet share one handler that says so.
enum class CommandAction {
    kNone,               // no handler: the item stays disabled
    kExit,               // close the main window as the title bar's button does
    kTogglePageNumbers,  // the print-page-numbers flag, checked while set
    kPrint,              // the print dialog, then the editing window prints
    kHelp,               // the help page
    kShowPalettes,       // show the drop-down palettes the toggle names
    kUndo,               // the editing window's undo and redo requests
    kRedo,
    kCut,  // the clipboard commands on the selection
    kCopy,
    kPaste,
    kDelete,
    kSelectAll,  // the whole document selected
    kNew,        // the file commands: a new document, open, save, save under a new name
    kOpen,
    kSave,
    kSaveAs,
    kSaveAsTeX,             // the document exported as a LaTeX file
    kSaveAsHTML,            // the document exported as an HTML file
    kSendToWord,            // the document exported as a Word document and opened
    kInsertFormula,         // an empty formula, plain or numbered, or one of the selected text
    kInsertImage,           // a picture from a file
    kInsertTable,           // a table of the size the dialog asks for
    kCaptionPicture,        // a caption added to the active picture, or removed from it
    kInsertPaletteElement,  // the formula element of a palette button
    // The format, table and page commands of the editing window.
    kChangeFont,        // the font dialog for the text font, the formula font or both
    kLineInterval,      // the line interval of the paragraphs at the selection
    kParagraphOffsets,  // the paragraph offsets dialog
    kTableCommand,      // a table structure or cell alignment command
    kPageSetup,         // the page setup dialog
    kJumpTo,            // the modeless jump-to-page dialog
    kFindDialog,        // the modeless find dialog, or the find and replace dialog
    kReplaceDialog,
    kAbout,             // the About box
    kSendToSolver,      // the formula at the caret sent to the solver, with or without an answer
};

// A command with a menu item or an accelerator: its id, the UI string key of its text (empty
// for none), what is appended to that text, the text before relabelling, its shortcuts (Qt's
// portable form, ';' between two), the desktop icon name of a standard command, and its action.
struct CommandSpec {
    int id;
    std::u16string_view key;
    std::u16string_view suffix;
    std::u16string_view fallback;
    std::string_view shortcuts;
    std::string_view themeIcon;
    CommandAction action;
};

// A range of palette and toolbar commands that share an action.
struct CommandRange {
    int first;
    int last;
    CommandAction action;
};

// A palette toggle and the toolbar resources of the palettes it shows.
struct PaletteToggle {
    int id;
    std::span<const int> palettes;
};

// The commands of the menus and accelerators.
std::span<const CommandSpec> MenuCommands();
// The commands of the toolbars and palettes, by range.
std::span<const CommandRange> PaletteCommandRanges();
std::span<const PaletteToggle> PaletteToggles();

// The command's entry, or null when it has none.
const CommandSpec* FindMenuCommand(int id);
const PaletteToggle* FindPaletteToggle(int id);
// The action of any command id: its own entry's, its palette toggle's or its range's; kNone
// when the id is in no table.
CommandAction ActionOf(int id);

// The line interval command that carries the check mark for a paragraph's line coefficient.
int LineIntervalCommandFor(double coefficient);