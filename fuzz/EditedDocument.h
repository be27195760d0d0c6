#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "document/flow/Layout.h"
#include "shell/commands/FormatCommands.h"
#include "shell/commands/InsertCommands.h"
#include "shell/operations/OperationHistory.h"
#include "shell/operations/RecordedEdits.h"
#include "shell/operations/UndoRedoSteps.h"
#include "shell/window/ClipboardService.h"
#include "support/MemoryClipboard.h"
#include "shell/window/ClipboardTransfer.h"

class DeviceContext;

// How a fuzzed document is made: direction, keyboard switching, scale, width and page metrics.
struct DocumentSetup {
    int rightToLeft = 0;
    int switchKeyboardForFormulas = 0;
    double scale = 26.0;
    int width = 16000;
    bool paged = false;
};

// The editing window around a document as the fuzz target drives it: the root layout, its undo
// history, the recorded edits, the undo and redo steps, the format and insert commands, the
// clipboard commands, and the session journal the edits write, kept as the bytes of each record.
class EditedDocument : public EditObserver, public InsertHost, public PasteHost {
public:
    // dc: where the window lays the document out between its ticks.
    EditedDocument(const DocumentSetup& setup, std::unique_ptr<Editor::Layout> root,
                   DeviceContext& dc);
    // A new document with the default formats.
    EditedDocument(const DocumentSetup& setup, DeviceContext& dc);

    Editor::Layout& Root() { return *root_; }
    const DocumentSetup& Setup() const { return setup_; }

    // One tick of the window's pending work: the kept insertion, then one undo or redo step.
    void Tick();
    // Whether an insertion, an undo or a redo still waits for a tick.
    bool IsSettled() const;
    // Ticks until nothing waits, with a layout pass after each as the window's paint makes;
    // false when that never comes.
    bool Settle();

    // The native bytes of the document (no layout cache), after a layout pass as the window's
    // paint makes after every edit.
    std::vector<uint8_t> LaidOutBytes();
    void LayOut();
    // Saved and read into a new document of the same setup; null when it does not read back.
    std::unique_ptr<EditedDocument> Reopened(int withCache);

    const std::vector<std::vector<uint8_t>>& Journal() const { return journal_; }
    const std::vector<int>& JournalKinds() const { return journalKinds_; }
    void ClearJournal();

    // --- EditObserver: the journal keeps each record's bytes, as a session journal holds them.
    void JournalOperation(EditorOperation& operation) override;
    void SetModified(bool) override {}
    void RequestScrollToCaret() override {}
    void Invalidate() override {}
    void ReportRefusedStep() override { ++refusedSteps_; }
    // The undo and redo steps refused since the last call.
    int TakeRefusedSteps() { return std::exchange(refusedSteps_, 0); }

    // --- InsertHost: no find dialog, no picture file; the table size the script asks for.
    bool InsertIntoFindField(const MEObjectParameter*) override { return false; }
    bool AskStandardConversion() override { return standardConversion; }
    std::u16string AskPictureFile() override { return {}; }
    bool AskTableSize(TableSizeFor, int* rows, int* columns) override;
    std::u16string GetTempFilePrefix() const override { return {}; }
    std::u16string NextPictureName() override { return u"1"; }

    // --- PasteHost: the window's width and pages; no pictures from the web.
    std::unique_ptr<Editor::Layout> MakeDocumentLayout() override;
    int GetLayoutWidth() const override { return setup_.width; }
    void GetPageMetrics(int* pageHeight, int* pageGap, int* top, int* bottom) const override;
    void RunInitialization(Editor::Layout& layout) override;
    std::u16string GetVersionText() const override { return u"fuzz"; }

    int tableColumns = 1;
    int tableRows = 1;
    bool standardConversion = false;

private:
    DocumentSetup setup_;
    std::unique_ptr<Editor::Layout> root_;
    DeviceContext& dc_;
    std::vector<std::vector<uint8_t>> journal_;
    std::vector<int> journalKinds_;
    int refusedSteps_ = 0;

public:
    OperationHistory history;
    RecordedEdits edits;
    UndoRedoSteps undoRedo;
    FormatCommands formats;
    InsertCommands inserts;
    // What the clipboard commands put on the system clipboard.
    ClipboardForms clipboardForms;
    shelltest::MemoryClipboard clipboardService{&clipboardForms};
    ClipboardTransfer clipboard;
};

// The native bytes of a layout (no layout cache); aborts when it cannot be saved.
std::vector<uint8_t> SaveLayout(Editor::Layout& layout, int withCache);
bool LoadLayout(Editor::Layout& layout, const std::vector<uint8_t>& bytes);
// A root layout of the setup, empty, with the default formats.
std::unique_ptr<Editor::Layout> MakeRoot(const DocumentSetup& setup);
// A root layout of the setup read from native bytes, as a document is opened; null when the
// bytes do not read.
std::unique_ptr<Editor::Layout> OpenRoot(const DocumentSetup& setup,
                                         const std::vector<uint8_t>& bytes);
