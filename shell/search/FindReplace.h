#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class RecordedEdits;

namespace Editor {
class Layout;
class Text;
}  // namespace Editor

// What find and replace asks of the editing window around the document.
class FindReplaceHost {
public:
    virtual ~FindReplaceHost() = default;

    // A message box with the UI string of the key ("EditNotFound", "EditReplaced").
    virtual void ShowMessage(std::u16string_view key) = 0;
    virtual void RequestScrollToCaret() = 0;
    virtual void Invalidate() = 0;
    // The journal records made between the two calls reach the disk together, at the end.
    virtual void BeginJournalBatch() = 0;
    virtual void EndJournalBatch() = 0;
};

// Finding the pattern (a paragraph block that may hold formulas) in the document and replacing
// it by the replacement (another such block). Find next and replace act at once; a replacement
// whose insertion the document keeps back, and a replace-all, go on in the ticks of the window's
// timer. A tick of a replace-all does as many replacements as fit in its time budget, and the
// journal records of the tick are written together at its end. Every replacement is recorded
// (the removal of the match and the insertion of the replacement); a replace-all starts with a
// group mark, so that one Undo reverts all of it.
//
// Direction 1 searches down (towards the end), 0 up; the search starts at the caret and does not
// wrap around.
class FindReplace {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // What each new dialog starts with.
    static constexpr int kInitialDirection = 1;
    static constexpr int kInitialMatchCase = 0;

    // findText and replaceText are the editing window's, kept for the whole session.
    FindReplace(Editor::Layout& document, RecordedEdits& edits, FindReplaceHost& host,
                Editor::Text& findText, Editor::Text& replaceText);
    ~FindReplace();

    Editor::Text& GetFindText() { return findText_; }
    Editor::Text& GetReplaceText() { return replaceText_; }
    // The ICU locale whose case rules a search without match case follows ("tr": the dotless i).
    void SetLocale(std::string locale) { locale_ = std::move(locale); }
    // The clock and time budget of a tick (the steady clock and 50 ms by default).
    void SetClock(Clock clock) { clock_ = std::move(clock); }
    void SetTickBudget(std::chrono::microseconds budget) { budget_ = budget; }

    // Selects the next match; "EditNotFound" when there is none.
    void FindNext(int direction, int matchCase);
    // Replaces the selection when it is a match (single: as an undo group of its own), then
    // selects the next match, at once or, when the insertion is kept back, at the next tick.
    // False when the find text is empty or no further match was found.
    bool ReplaceOne(int direction, int matchCase, bool single);
    // Starts a replace-all at the next tick, after a group mark.
    void StartReplaceAll(int direction, int matchCase);
    // Ends a running replace-all where it stands; its replacements stay.
    void StopReplaceAll();
    bool IsReplaceAllPending() const { return replaceAllPending_; }
    bool IsFindPending() const { return findPending_; }
    // The find step and the replace-all steps of one timer tick, after the window's own pending
    // work (a kept insertion, undo and redo) has run.
    void RunPendingWork();
    // The document's selection collapsed to the caret.
    void CollapseDocumentSelection();

private:
    bool Search(int direction, int matchCase);
    // Selects the next match after a kept insertion has completed.
    void FindStep();
    void ReplaceAllStep();
    // Whether the document's selection equals the find text.
    bool SelectionMatches(int matchCase);
    // The selection replaced by the replace text, recorded.
    void ReplaceSelection(int direction, bool single);
    void Refresh();

    Editor::Layout& document_;
    RecordedEdits& edits_;
    FindReplaceHost& host_;
    Editor::Text& findText_;
    Editor::Text& replaceText_;
    std::string locale_ = "en";
    Clock clock_;
    std::chrono::microseconds budget_{50000};

    bool findPending_ = false;
    int findDirection_ = kInitialDirection;
    int findMatchCase_ = kInitialMatchCase;
    bool replaceAllPending_ = false;
    int replaceAllDirection_ = kInitialDirection;
    int replaceAllMatchCase_ = kInitialMatchCase;
};
