/*
 * Builds root layouts from a setup, saves and loads them as native bytes in memory, and drives one
 * document through its pending work. Edits hand their records to JournalOperation, which keeps the
 * bytes of each. Tick advances a kept insertion and the undo or redo steps, and Settle repeats it
 * with a layout pass each time until nothing waits. Reopened joins the two halves: it saves the
 * root and builds a second document from those bytes.
 */
#include "EditedDocument.h"

#include <cstdlib>
#include <utility>

#include "document/flow/EditorOperation.h"
#include "document/record/PageSetup.h"
#include "platform/LogFont.h"
#include "platform/MemoryStream.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace {

// Saving, loading and journal records share this number, so bytes written here are read back under
// the same version.
constexpr int kFormatVersion = 14;
// More ticks than any undo group or kept insertion of a script can need.
constexpr int kMaxTicks = 100000;

}  // namespace

std::vector<uint8_t> SaveLayout(Editor::Layout& layout, int withCache) {
    MemoryStream stream;
    RecordWriter writer(stream);
    const Editor::PageSetup page;
    if (!layout.Save(writer, u"fuzz", kFormatVersion, &page, withCache)) std::abort();
    return stream.TakeData();
}

bool LoadLayout(Editor::Layout& layout, const std::vector<uint8_t>& bytes) {
    MemoryStream stream(bytes.data(), bytes.size());
    RecordReader reader(stream);
    Editor::PageSetup page;
    int flag = 0;
    return layout.Load(reader, u"", &flag, kFormatVersion, &page) != 0;
}

namespace {

// Without paging, the page metrics stay as the layout already has them.
void ApplySetup(Editor::Layout& root, const DocumentSetup& setup) {
    root.SetScale(setup.scale);
    root.SetWidth(setup.width, 1);
    if (setup.paged) root.SetPageMetrics(300, 10, 20, 20);
}

}  // namespace

std::unique_ptr<Editor::Layout> MakeRoot(const DocumentSetup& setup) {
    auto root = std::make_unique<Editor::Layout>(nullptr, nullptr, setup.rightToLeft,
                                                 setup.switchKeyboardForFormulas);
    const LOGFONTW text = MakeLogFont(u"Arial", -16);
    const LOGFONTW formula = MakeLogFont(u"Times New Roman", -16, FW_NORMAL, true);
    root->Reset(&text, 0, &formula, 0x800000);
    ApplySetup(*root, setup);
    return root;
}

std::unique_ptr<Editor::Layout> OpenRoot(const DocumentSetup& setup,
                                         const std::vector<uint8_t>& bytes) {
    auto root = std::make_unique<Editor::Layout>(nullptr, nullptr, setup.rightToLeft,
                                                 setup.switchKeyboardForFormulas);
    // The window's scale stands before a document is read into it.
    root->SetScale(setup.scale);
    // A failed load discards the partly read root, so callers get either a whole document or null.
    if (!LoadLayout(*root, bytes)) return nullptr;
    ApplySetup(*root, setup);
    return root;
}

EditedDocument::EditedDocument(const DocumentSetup& setup, DeviceContext& dc)
    : EditedDocument(setup, MakeRoot(setup), dc) {}

// Members are initialized in the order the class declares them, not the order written here. The
// root and history must stay declared ahead of the commands that take them, and the clipboard
// reads its direction through root_ because the parameter has been moved from.
EditedDocument::EditedDocument(const DocumentSetup& setup, std::unique_ptr<Editor::Layout> root,
                               DeviceContext& dc)
    : setup_(setup),
      root_(std::move(root)),
      dc_(dc),
      edits(*root_, history, *this),
      undoRedo(*root_, history, *this),
      formats(*root_, edits),
      inserts(*root_, edits, *this),
      clipboard(clipboardService, *this, edits, root_->IsRightToLeft()) {
    edits.SetUndoSteps(&undoRedo);
}

void EditedDocument::Tick() {
    edits.InsertKeptFragmentStep();
    undoRedo.RunPendingSteps();
}

bool EditedDocument::IsSettled() const {
    return !root_->HasKeptFragment() && !undoRedo.IsUndoPending() && !undoRedo.IsRedoPending();
}

// A document that is already settled gets no tick and no layout pass from the loop.
bool EditedDocument::Settle() {
    for (int tick = 0; tick < kMaxTicks && !IsSettled(); ++tick) {
        Tick();
        LayOut();
    }
    // The batch a kept insertion held open ends with its tick.
    edits.InsertKeptFragmentStep();
    // Asked again because the loop also ends at kMaxTicks, when work may still wait.
    return IsSettled();
}

void EditedDocument::LayOut() {
    root_->Recalc(&dc_, 0, 0, 0);
}

std::vector<uint8_t> EditedDocument::LaidOutBytes() {
    LayOut();
    return SaveLayout(*root_, 0);
}

// Saves the layout as it stands, without the layout pass LaidOutBytes makes first. The new
// document starts with an empty journal and its own history, and shares only the device context.
std::unique_ptr<EditedDocument> EditedDocument::Reopened(int withCache) {
    std::unique_ptr<Editor::Layout> root = OpenRoot(setup_, SaveLayout(*root_, withCache));
    if (!root) return nullptr;
    return std::make_unique<EditedDocument>(setup_, std::move(root), dc_);
}

void EditedDocument::ClearJournal() {
    journal_.clear();
    journalKinds_.clear();
}

// Both lists grow together, so one index finds a record's bytes and its kind; ClearJournal must
// empty both.
void EditedDocument::JournalOperation(EditorOperation& operation) {
    MemoryStream record;
    if (!operation.Write(record, kFormatVersion)) std::abort();
    journal_.push_back(record.TakeData());
    journalKinds_.push_back(operation.GetKind());
}

std::unique_ptr<Editor::Layout> EditedDocument::MakeDocumentLayout() {
    return std::make_unique<Editor::Layout>(nullptr, &root_->GetNotation(), setup_.rightToLeft,
                                            setup_.switchKeyboardForFormulas);
}

void EditedDocument::GetPageMetrics(int* pageHeight, int* pageGap, int* top, int* bottom) const {
    root_->GetPageMetrics(pageHeight, pageGap, top, bottom);
}

void EditedDocument::RunInitialization(Editor::Layout& layout) {
    layout.RecalcAllWithObjects(&dc_, 0, 0, 0);
}

// Answers at once with the size set beforehand, 1 by 1 by default, and never cancels.
bool EditedDocument::AskTableSize(TableSizeFor, int* rows, int* columns) {
    *rows = tableRows;
    *columns = tableColumns;
    return true;
}
