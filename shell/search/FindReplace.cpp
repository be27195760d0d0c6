#include "shell/search/FindReplace.h"

#include "document/flow/Layout.h"
#include "document/flow/Text.h"
#include "shell/operations/RecordedEdits.h"

using Editor::Layout;
using Editor::Text;

namespace {

// The whole of a standalone paragraph block copied into a fragment of the document's kind.
std::unique_ptr<Layout> CopyWhole(Text& text, const Layout& document) {
    std::unique_ptr<Layout> fragment = document.MakeFragment();
    text.SelectAll();
    text.CopySelection(fragment.get(), 0);
    text.CollapseSelection();
    return fragment;
}

// The one paragraph block of a fragment that holds nothing but symbols, or null.
Text* PlainText(const Layout& fragment) {
    if (fragment.GetCount() != 1) return nullptr;
    auto* text = dynamic_cast<Text*>(fragment.GetElement(0));
    return text && !text->GetFirstObject() ? text : nullptr;
}

}  // namespace

FindReplace::FindReplace(Layout& document, RecordedEdits& edits, FindReplaceHost& host,
                         Text& findText, Text& replaceText)
    : document_(document),
      edits_(edits),
      host_(host),
      findText_(findText),
      replaceText_(replaceText),
      clock_([] { return std::chrono::steady_clock::now(); }) {}

FindReplace::~FindReplace() = default;

bool FindReplace::Search(int direction, int matchCase) {
    return document_.Find(&findText_, direction, matchCase, 1, 1, locale_) != 0;
}

void FindReplace::Refresh() {
    host_.RequestScrollToCaret();
    host_.Invalidate();
}

void FindReplace::FindNext(int direction, int matchCase) {
    if (!Search(direction, matchCase)) host_.ShowMessage(u"EditNotFound");
    Refresh();
}

bool FindReplace::SelectionMatches(int matchCase) {
    std::unique_ptr<Layout> selected = document_.MakeFragment();
    document_.CopySelection(selected.get(), 0);
    std::unique_ptr<Layout> pattern = CopyWhole(findText_, document_);
    Text* selectedText = PlainText(*selected);
    Text* patternText = PlainText(*pattern);
    if (matchCase || !selectedText || !patternText) {
        return selected->IsEqualTo(pattern.get(), matchCase);
    }
    // Plain text compares by the search's own case rules, which follow the locale (the Turkish
    // dotless i), so that every match the search selects is replaced.
    return selectedText->GetSymbolCount() == patternText->GetSymbolCount() &&
           selectedText->Find(patternText, 1, 0, 0, 0, locale_);
}

void FindReplace::ReplaceSelection(int direction, bool single) {
    if (replaceText_.GetSymbolCount() == 0) {
        // Nothing in place of the match is its deletion; an empty insertion would leave a
        // record whose undo does not fit what it did.
        edits_.DeleteRange(single);
        return;
    }
    std::unique_ptr<Layout> replacement = CopyWhole(replaceText_, document_);
    Editor::FragmentInsertParams params;
    params.fragment = replacement.get();
    params.deleteBlockSelection = 1;
    // The caret ends beyond the replacement in the direction of the search, so that the next
    // search does not meet what was put in.
    params.formulaInsertFlag = direction;
    // Into the document, although the dialog is the active window.
    params.reserved10 = 1;
    params.conversionFlag = 1;
    edits_.InsertFragment(params, single);
}

bool FindReplace::ReplaceOne(int direction, int matchCase, bool single) {
    if (findText_.GetSymbolCount() == 0) return false;
    if (SelectionMatches(matchCase)) ReplaceSelection(direction, single);
    if (document_.HasKeptFragment()) {
        findPending_ = true;
        findDirection_ = direction;
        findMatchCase_ = matchCase;
        Refresh();
        return true;
    }
    findPending_ = false;
    const bool found = Search(direction, matchCase);
    if (!found && single) host_.ShowMessage(u"EditNotFound");
    Refresh();
    return found;
}

void FindReplace::StartReplaceAll(int direction, int matchCase) {
    replaceAllPending_ = true;
    replaceAllDirection_ = direction;
    replaceAllMatchCase_ = matchCase;
    edits_.PushUndoBoundary();
}

void FindReplace::StopReplaceAll() {
    if (!replaceAllPending_) return;
    replaceAllPending_ = false;
    findPending_ = false;
    // A replacement that was kept back completes, so that no match is left half replaced.
    if (document_.HasKeptFragment()) edits_.InsertKeptFragmentStep();
    Refresh();
}

void FindReplace::FindStep() {
    if (document_.HasKeptFragment()) return;
    findPending_ = false;
    if (!Search(findDirection_, findMatchCase_)) {
        if (replaceAllPending_) {
            replaceAllPending_ = false;
            host_.ShowMessage(u"EditReplaced");
        } else {
            host_.ShowMessage(u"EditNotFound");
        }
    }
    Refresh();
}

void FindReplace::ReplaceAllStep() {
    if (ReplaceOne(replaceAllDirection_, replaceAllMatchCase_, false)) return;
    replaceAllPending_ = false;
    host_.ShowMessage(u"EditReplaced");
}

void FindReplace::RunPendingWork() {
    if (!findPending_ && !replaceAllPending_) return;
    const bool batch = replaceAllPending_;
    if (batch) host_.BeginJournalBatch();
    const auto deadline = clock_() + budget_;
    for (bool first = true;; first = false) {
        // The window's own step has run the first kept insertion of the tick; the later ones,
        // which this loop's replacements leave, run here in the same order.
        if (!first && document_.HasKeptFragment()) edits_.InsertKeptFragmentStep();
        // An insertion that is still kept back waits for the next tick.
        if (document_.HasKeptFragment()) break;
        if (findPending_) FindStep();
        if (replaceAllPending_) ReplaceAllStep();
        if (!replaceAllPending_ || clock_() >= deadline) break;
    }
    if (batch) host_.EndJournalBatch();
}

void FindReplace::CollapseDocumentSelection() {
    document_.CollapseSelection();
    host_.Invalidate();
}
