#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <string>

#include "pictures/CurlPictureDownloader.h"
#include "shell/journal/JournalReplay.h"
#include "shell/operations/RecordedEdits.h"
#include "shell/operations/UndoRedoSteps.h"
#include "shell/window/ClipboardTransfer.h"
#include "shell/window/EditorInput.h"

class AppEnvironment;
class ClipboardService;
class EditorWnd;
class InsertCommands;
class QEvent;
class QKeyEvent;
class QMouseEvent;

// The virtual key of a Qt key, for the keys the editing window handles itself; 0 for the others.
int VirtualKeyOf(int qtKey);

// Editing in the editing window: keys, clicks and drags reach the document through the
// window's event stream, every change is recorded for undo and the journal, and the clipboard
// commands, undo and redo act on the document. The pending work (a held-back insertion, undo and
// redo steps, a journal replay) runs at each tick of the main window's timer.
class EditingSession : public QObject,
                       public InputHost,
                       public EditObserver,
                       public PasteHost,
                       public ReplayHost {
    Q_OBJECT

public:
    // environment (may be null) journals the edits and names pasted pictures; prompts (may be
    // null: no journal can be replayed then) asks the questions of a replay.
    EditingSession(EditorWnd& window, AppEnvironment* environment,
                   std::unique_ptr<ClipboardService> clipboard,
                   std::unique_ptr<ReplayPrompts> prompts = nullptr);
    ~EditingSession() override;

    RecordedEdits& GetEdits() { return edits_; }
    UndoRedoSteps& GetUndoRedo() { return undoRedo_; }
    ClipboardTransfer& GetClipboard() { return clipboard_; }
    EditorInput& GetInput() { return input_; }
    // Where the elements of keys held with Alt go; none drops them.
    void SetInsertCommands(InsertCommands* inserts) { inserts_ = inserts; }
    // One step of each kind of pending work. Answers 1 when the user asked for a fuller
    // restoration of a replayed journal, which takes a restart of the program.
    int RunPendingWork();

    // --- Journal.
    // Starts replaying the journal of a session that did not end; false, keeping the journal,
    // when it cannot be read or its document cannot be opened. documentName receives the
    // document the journal starts from.
    bool StartReplay(const std::u16string& journalPath, std::u16string* documentName,
                     bool deleteAtEnd, bool pauseAfterStep);
    // While a replay runs, neither the user's input nor the commands reach the document.
    bool IsReplaying() const { return replay_ && replay_->IsReplaying(); }
    // Ends a replay that cannot go on, keeping its journal for the next offer.
    void StopReplay() {
        if (replay_) replay_->Stop();
    }
    // How a document named by a journal is opened; without one such a journal cannot be
    // replayed.
    void SetDocumentOpener(std::function<bool(const std::u16string&)> opener) {
        openDocument_ = std::move(opener);
    }
    // The notice shown, once until the journal works again, when the journal cannot be created
    // or written: edits go on, but a crash would lose them.
    void SetJournalFailureNotice(std::u16string text) { journalFailureNotice_ = std::move(text); }
    // Where notices that come while the user types are shown without taking the keyboard (the
    // window's notice line); without one they are notices like any other.
    void SetNoticeLine(std::function<void(const std::u16string&)> show) {
        noticeLine_ = std::move(show);
    }
    // The notice shown when an undo or redo step meets a record that no longer fits.
    void SetRefusedStepNotice(std::u16string text) { refusedStepNotice_ = std::move(text); }
    // Closes the session journal and starts it anew from the document; false (and the notice)
    // when it cannot be created. An edit still under way is finished first.
    bool RestartJournal(const std::u16string& documentName) override;
    void ReportJournalFailure();
    // An insertion the layout keeps back for the next tick, and an undo or redo sequence under
    // way, are finished now, before a command acts or the document is saved, loaded or left:
    // the command meets the document the journal describes, the file and the journal hold the
    // whole edit, and the journal batch that waits for the insertion is written.
    void FinishPendingEdit();
    // A journal batch is open where none may be: only the batch that waits for a kept-back
    // insertion outlives the event that opened it. Debug builds check this whenever the event
    // loop takes control again.
    bool HasJournalBatchLeftOpen() const;

    // --- InputHost.
    int GetReplayState() const override { return IsReplaying() ? 1 : 0; }
    int GetPauseAfterStep() const override { return replay_ && replay_->PausesAfterSteps(); }
    void ResumeReplay() override {
        if (replay_) replay_->Resume();
    }
    DeviceContext* GetMemoryDC() override;
    int GetClientHeight() const override;
    int GetPagesRightEdge() const override;
    bool IsKeyDown(int virtualKey) const override { return virtualKey == keyDown_; }
    void RequestScrollToCaret() override;
    void Invalidate() override;
    void CaptureMouse(bool capture) override;
    void SetPointerShape(int resizeMode) override;
    void ShowTextCaret(int x, int y, int height, bool visible) override;
    void DestroyTextCaret() override;
    void InsertFormulaElement(const MEObjectParameter& element) override;

    // --- EditObserver.
    void JournalOperation(EditorOperation& operation) override;
    void SetModified(bool modified) override;
    void ReportRefusedStep() override;
    void BeginJournalBatch() override;
    void EndJournalBatch() override;

    // --- PasteHost.
    std::unique_ptr<Editor::Layout> MakeDocumentLayout() override;
    int GetLayoutWidth() const override;
    void GetPageMetrics(int* pageHeight, int* pageGap, int* top, int* bottom) const override;
    void RunInitialization(Editor::Layout& layout) override;
    std::u16string GetTempFilePrefix() const override;
    std::u16string NextPictureName() override;
    std::u16string GetVersionText() const override;
    // Pictures from the web are fetched under the window's progress dialog, with Cancel, within
    // one time budget for the whole reading.
    std::vector<std::string> ReadWithWebPictures(const std::function<void()>& read) override;
    // The limits of those downloads (the total time is the paste's); tests set their own.
    void SetPasteDownloadLimits(const Editor::DownloadLimits& limits) {
        pasteDownloadLimits_ = limits;
    }

    // The page the window set up goes to the journal and marks the document modified.
    void RecordPageSetup();

    // --- ReplayHost.
    bool OpenDocument(const std::u16string& path) override;
    void SetUpPage(const Editor::PageSetup& page) override;
    void StartEmptyDocument() override;
    ReplayContext MakeReadContext(bool forPaste) override;
    void RefreshLayout() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool OnKey(const QKeyEvent& event);
    bool OnMouse(const QMouseEvent& event);

    EditorWnd& window_;
    AppEnvironment* environment_;
    std::unique_ptr<ClipboardService> clipboardService_;
    RecordedEdits edits_;
    UndoRedoSteps undoRedo_;
    EditorInput input_;
    ClipboardTransfer clipboard_;
    std::unique_ptr<ReplayPrompts> prompts_;
    std::unique_ptr<JournalReplay> replay_;
    std::function<bool(const std::u16string&)> openDocument_;
    std::u16string journalFailureNotice_;
    std::function<void(const std::u16string&)> noticeLine_;
    Editor::DownloadLimits pasteDownloadLimits_;
    std::u16string refusedStepNotice_;
    bool journalFailureReported_ = false;
    // The virtual key of the key event being handled.
    int keyDown_ = 0;
    // Set while a key is handled: what it changes is repainted where it changed.
    bool inKey_ = false;
    // The journal batches open now.
    int batchDepth_ = 0;
    InsertCommands* inserts_ = nullptr;
};
