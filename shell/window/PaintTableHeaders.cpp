/*
 * Keeps one header bar for each table part whose strip meets the client rectangle, and passes a
 * dragged width on to the other bars of the same table. Update gathers the parts in view, empties
 * the slots of bars that left it, makes the missing bars and then places them all. A bar's slot in
 * bars_ fixes its control id, so a slot in the middle is emptied rather than erased, and code that
 * walks bars_ has to step over empty ones.
 */
#include "shell/window/PaintTableHeaders.h"

#include <algorithm>
#include <cstdint>

#include "document/flow/Layout.h"
#include "document/flow/Table.h"

namespace {

struct Part {
    Editor::Table* table;
    int part;
};

// The parts (the part on the table's first page is 0, its continuations 1, 2, ...) whose bar
// meets the client rectangle. The tables stand in document order, so the first one that can
// reach the view is found by halving, and the walk ends at the first one below it.
std::vector<Part> PartsInView(Editor::Layout& layout, const RECT& client) {
    std::vector<Part> parts;
    const std::vector<Editor::Table*>& tables = layout.GetTables();
    const auto endsAbove = [&](const Editor::Table* table) {
        // The bar's height counts as part of the table's extent: with 100 + 50 + 5, a view
        // starting at 155 skips the table and one starting at 154 keeps it. The sum is taken in 64
        // bits so that it cannot overflow.
        return int64_t{table->GetY()} + table->GetHeight() + TableHeader::kHeight <= client.top;
    };
    for (auto it = std::partition_point(tables.begin(), tables.end(), endsAbove);
         it != tables.end() && (*it)->GetY() < client.bottom; ++it) {
        Editor::Table* table = *it;
        // A table that starts on page 2 and ends on page 4 has 4 - 2 + 1 = 3 parts, numbered 0 to
        // 2.
        const int pages =
            layout.PageOfY(table->GetY() + table->GetHeight()) - layout.PageOfY(table->GetY()) + 1;
        for (int part = 0; part < pages; ++part) {
            const int64_t top = table->GetPageBodyTop(part);
            if (top < client.bottom && top + TableHeader::kHeight > client.top) {
                parts.push_back({table, part});
            }
        }
    }
    return parts;
}

}  // namespace

void TableHeaders::Make(Editor::Table* table, int part) {
    std::unique_ptr<TableHeader> header = maker_(table, part);
    // Without a header no slot is taken, and the next Update asks the maker again if the part is
    // still in view.
    if (!header) return;
    auto free =
        std::find_if(bars_.begin(), bars_.end(), [](const Bar& bar) { return !bar.header; });
    // The iterator is taken from insert because growing the vector may move the slots and
    // invalidate the old one.
    if (free == bars_.end()) free = bars_.insert(bars_.end(), Bar{});
    header->Create(static_cast<int>(free - bars_.begin()));
    *free = Bar{table, part, std::move(header)};
}

void TableHeaders::Update(Editor::Layout& layout, DeviceContext* dc, const RECT& client,
                          bool tablesChanged) {
    // This comes before any bar is compared or placed, since the bars hold plain pointers to
    // tables that a rebuilt list may no longer contain.
    if (tablesChanged) Clear();
    if (!maker_) return;
    const std::vector<Part> shown = PartsInView(layout, client);
    const auto isShown = [&](const Bar& bar) {
        return std::any_of(shown.begin(), shown.end(), [&](const Part& p) {
            return p.table == bar.table && p.part == bar.part;
        });
    };
    for (Bar& bar : bars_) {
        // Destroys the header but leaves the slot. With slots 0 to 2 and only 1 emptied, slot 2
        // keeps its id 102; just the empty slots at the end are removed.
        if (bar.header && !isShown(bar)) bar = Bar{};
    }
    while (!bars_.empty() && !bars_.back().header) bars_.pop_back();
    for (const Part& p : shown) {
        const bool made = std::any_of(bars_.begin(), bars_.end(), [&](const Bar& bar) {
            return bar.header && bar.table == p.table && bar.part == p.part;
        });
        if (!made) Make(p.table, p.part);
    }
    for (const Bar& bar : bars_) {
        if (bar.header) bar.header->Place(dc, client);
    }
}

int TableHeaders::Count() const {
    return static_cast<int>(std::count_if(bars_.begin(), bars_.end(),
                                          [](const Bar& bar) { return bar.header != nullptr; }));
}

TableHeader* TableHeaders::At(int i) const {
    for (const Bar& bar : bars_) {
        // The index counts down on filled slots only: with slot 1 empty, At(1) answers the bar in
        // slot 2. An index out of range yields null.
        if (bar.header && i-- == 0) return bar.header.get();
    }
    return nullptr;
}

bool TableHeaders::OnItemChanged(int id, int item, DeviceContext* dc) {
    const int64_t slot = int64_t{id} - TableHeader::kFirstId;
    if (slot < 0 || slot >= static_cast<int64_t>(bars_.size())) return false;
    TableHeader* changed = bars_[static_cast<size_t>(slot)].header.get();
    if (!changed || changed->IsSettingWidth()) return false;
    if (!changed->OnItemChanged(dc, item)) return false;
    // Read back after the bar has handled the change, so the other bars take the width it now
    // holds.
    const int width = changed->GetItemWidth(item);
    for (const Bar& other : bars_) {
        if (other.header && other.header.get() != changed &&
            other.header->GetTable() == changed->GetTable()) {
            other.header->SetItemWidth(item, width);
        }
    }
    return true;
}
