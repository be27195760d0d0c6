#pragma once

#include <QObject>
#include <memory>

#include "shell/ClipboardTransfer.h"
#include "shell/EditorInput.h"
#include "shell/operations/RecordedEdits.h"
#include "shell/operations/UndoRedoSteps.h"

class AppEnvironment;
class ClipboardService;
class EditorWnd;
class InsertCommands;
class QEvent;
class QKeyEvent;
class QMouseEvent;

// Editing in the editing window: keys, clicks and drags reach the document through the
// window's event stream, every change is recorded for undo and the journal, and the clipboard
// commands, undo and redo act on the document. The pending work (a held-back insertion, undo and
// redo steps) runs at each tick of the main window's timer.
class EditingSession : public QObject, public InputHost, public EditObserver, public PasteHost {
    Q_OBJECT

public:
    // environment (may be null) journals the edits and names pasted pictures.
    EditingSession(EditorWnd& window, AppEnvironment* environment,
                   std::unique_ptr<ClipboardService> clipboard);
    ~EditingSession() override;

    RecordedEdits& GetEdits() { return edits_; }
    UndoRedoSteps& GetUndoRedo() { return undoRedo_; }
    ClipboardTransfer& GetClipboard() { return clipboard_; }
    EditorInput& GetInput() { return input_; }
    // Where the elements of keys held with Alt go; none drops them.
    void SetInsertCommands(InsertCommands* inserts) { inserts_ = inserts; }
    // One step of each kind of pending work.
    void RunPendingWork();

    // --- InputHost.
    int GetReplayState() const override { return 0; }
    int GetPauseAfterStep() const override { return 0; }
    void ResumeReplay() override {}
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

    // --- PasteHost.
    std::unique_ptr<Editor::Layout> MakeDocumentLayout() override;
    int GetLayoutWidth() const override;
    void GetPageMetrics(int* pageHeight, int* pageGap, int* top, int* bottom) const override;
    void RunInitialization(Editor::Layout& layout) override;
    std::u16string GetTempFilePrefix() const override;
    std::u16string NextPictureName() override;
    std::u16string GetVersionText() const override;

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
    // The virtual key of the key event being handled.
    int keyDown_ = 0;
    InsertCommands* inserts_ = nullptr;
};
