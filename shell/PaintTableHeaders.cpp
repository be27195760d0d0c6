/*
 * Keeps the list of header bars and passes a dragged width on to the other bars of the same table.
 * A bar's place in the list is also its control id less 100, so bars are appended or cleared
 * together, not removed singly.
 */
#include "shell/PaintTableHeaders.h"

#include "document/Layout.h"
#include "document/Table.h"

void TableHeaders::Append(Editor::Table* table, int part) {
    std::unique_ptr<TableHeader> header = maker_(table, part);
    if (!header) return;
    // The bar is pushed afterwards, so Count() is the index it is about to take: the third bar
    // gets index 2 and id 102.
    header->Create(Count());
    headers_.push_back(std::move(header));
}

void TableHeaders::Rebuild(Editor::Layout& layout) {
    headers_.clear();
    if (!maker_) return;
    for (Editor::Table* table : layout.GetTables()) {
        Append(table, 0);
        const int first = layout.PageOfY(table->GetY());
        const int last = layout.PageOfY(table->GetY() + table->GetHeight());
        // A table reaching from page 2 to page 4 has part 0 from above and gets parts 1 and 2
        // here.
        for (int part = 1; part <= last - first; ++part) Append(table, part);
    }
}

void TableHeaders::PlaceAll(DeviceContext* dc, const RECT& client) {
    for (const auto& header : headers_) header->Place(dc, client);
}

bool TableHeaders::OnItemChanged(int id, int item, DeviceContext* dc) {
    const int index = id - TableHeader::kFirstId;
    if (index < 0 || index >= Count()) return false;
    TableHeader* changed = At(index);
    if (changed->IsSettingWidth()) return false;
    if (!changed->OnItemChanged(dc, item)) return false;
    // Read back after the bar has applied the drag, so that the others copy the width it settled
    // on.
    const int width = changed->GetItemWidth(item);
    for (const auto& other : headers_) {
        if (other.get() != changed && other->GetTable() == changed->GetTable()) {
            other->SetItemWidth(item, width);
        }
    }
    return true;
}
