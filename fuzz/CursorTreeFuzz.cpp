#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "document/flow/CursorTree.h"
#include "document/flow/Layout.h"
#include "document/flow/Table.h"
#include "document/flow/Text.h"
#include "document/layout/LayoutInvariants.h"
#include "document/objects/FormulaObject.h"
#include "formula/interface/ElementType.h"
#include "formula/interface/MEObjectParameter.h"
#include "platform/LogFont.h"
#include "platform/MemoryStream.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace {

using Editor::CursorTree;
using Editor::Layout;
using Editor::Text;

// A formula whose root row holds x, then the element of the type (a 2 x 2 grid where it has
// one) with a and b typed into it, a step down between them.
std::unique_ptr<Editor::FormulaObject> Formula(int type) {
    MEObjectParameter element(type);
    element.Rows = 2;
    element.Columns = 2;
    auto formula = std::make_unique<Editor::FormulaObject>(nullptr);
    formula->SetFonts(MakeLogFont(u"Times New Roman", -16),
                      MakeLogFont(u"Times New Roman", -16, FW_NORMAL, true));
    formula->TypeChar(u'x', 0, 0, nullptr, nullptr);
    formula->InsertMEObject(element);
    formula->TypeChar(u'a', 0, 0, nullptr, nullptr);
    formula->MoveDown(0);
    formula->TypeChar(u'b', 0, 0, nullptr, nullptr);
    return formula;
}

// A paragraph block of the symbols, with a formula of the type in place of each '@'.
void FillText(Text& text, std::u16string_view symbols, int type) {
    Editor::ExtObject* tail = nullptr;
    int tailPos = 0;
    for (size_t i = 0; i < symbols.size(); ++i) {
        const int pos = static_cast<int>(i);
        if (symbols[i] != u'@') {
            text.AppendSymbol(symbols[i], 0);
            continue;
        }
        text.AppendSymbol(Editor::kObjectPlaceholder, 0);
        std::unique_ptr<Editor::FormulaObject> formula = Formula(type);
        Editor::ExtObject* raw = formula.get();
        if (!tail) {
            text.SetFirstObject(std::move(formula));
            text.SetFirstObjectPos(pos);
        } else {
            tail->SetDistanceToNext(pos - tailPos);
            tail->SetNext(std::move(formula));
        }
        tail = raw;
        tailPos = pos;
    }
    text.GetStyle(0)->length = static_cast<int>(symbols.size());
    text.SyncParagraphs();
}

// "ab@c" (a fraction), a 2 x 2 table whose first cell holds "@" (a matrix) and whose last holds
// "y@" (a sum), and "d": every level a snapshot passes through.
std::unique_ptr<Layout> SmallDocument() {
    auto layout = std::make_unique<Layout>(nullptr, nullptr, 0, 0);
    layout->Clear();
    std::unique_ptr<Text> first = layout->MakeText(0);
    FillText(*first, u"ab@c", ElementType::kFraction);
    layout->PushElement(std::move(first));
    auto table = std::make_unique<Editor::Table>(layout.get(), &layout->GetNotation(), 0, 0, 1);
    table->BuildGrid(2, 2);
    table->GetCellAt(0)->Clear();
    std::unique_ptr<Text> cell = table->GetCellAt(0)->MakeText(0);
    FillText(*cell, u"@", ElementType::kMatrix);
    table->GetCellAt(0)->PushElement(std::move(cell));
    table->GetCellAt(3)->Clear();
    cell = table->GetCellAt(3)->MakeText(0);
    FillText(*cell, u"y@", ElementType::kSumma);
    table->GetCellAt(3)->PushElement(std::move(cell));
    layout->PushElement(std::move(table));
    std::unique_ptr<Text> last = layout->MakeText(0);
    FillText(*last, u"d", 0);
    layout->PushElement(std::move(last));
    return layout;
}

std::vector<uint8_t> Saved(const CursorTree& tree) {
    MemoryStream out;
    RecordWriter writer(out);
    if (!tree.Save(writer)) std::abort();
    return out.TakeData();
}

}  // namespace

// The input is a snapshot's byte form. A snapshot that loads saves to the bytes it was read
// from and is restored into the small document: either wholly, leaving the document sound and
// its state captured again restorable, or not at all.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MemoryStream stream(data, size);
    RecordReader reader(stream);
    CursorTree tree;
    if (!tree.Load(reader)) {
        if (!tree.IsEmpty()) std::abort();
        return 0;
    }
    const std::vector<uint8_t> bytes = Saved(tree);
    if (bytes.size() > size || !std::equal(bytes.begin(), bytes.end(), data)) std::abort();

    std::unique_ptr<Layout> document = SmallDocument();
    CursorTree before;
    before.CaptureLayout(document.get());
    const bool restored = tree.RestoreLayout(document.get());
    CursorTree now;
    now.CaptureLayout(document.get());
    if (!restored && now.Records() != before.Records()) std::abort();
    if (!Editor::CheckLayoutInvariants(*document).empty()) std::abort();
    if (!now.RestoreLayout(document.get())) std::abort();
    return 0;
}
