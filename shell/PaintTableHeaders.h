#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/WinTypes.h"

class DeviceContext;

namespace Editor {
class Layout;
class Table;
}  // namespace Editor

// The header bar over one part of a table (the part on its first page is 0, its continuations
// on later pages 1, 2, ...): a control whose dividers line up with the table's columns.
class TableHeader {
public:
    virtual ~TableHeader() = default;
    // Makes the control, with the id kFirstId + index.
    virtual bool Create(int index) = 0;
    // Positions the control over its part of the table within the visible rectangle, or hides it.
    virtual void Place(DeviceContext* dc, const RECT& visible) = 0;
    // Applies a dragged item width to the table; answers whether the table changed.
    virtual int OnItemChanged(DeviceContext* dc, int item) = 0;
    virtual void SetItemWidth(int item, int width) = 0;
    virtual int GetItemWidth(int item) const = 0;
    virtual Editor::Table* GetTable() const = 0;
    // Set while the bar changes an item itself; its notifications are then ignored.
    virtual int IsSettingWidth() const = 0;

    static constexpr int kFirstId = 100;
};

// Sets a dragged column's width in pixels; 1 when the table changed. The window's records the
// change as an edit.
using ColumnWidthSetter = std::function<int(Editor::Table& table, int column, int pixels)>;

// Makes the header of a table part; the window supplies it.
using TableHeaderMaker =
    std::function<std::unique_ptr<TableHeader>(Editor::Table* table, int part)>;

// The header bars of the editing window, one per table part: rebuilt when the layout's table
// lists were rebuilt, placed at every paint.
class TableHeaders {
public:
    explicit TableHeaders(TableHeaderMaker maker = nullptr) : maker_(std::move(maker)) {}

    void SetMaker(TableHeaderMaker maker) { maker_ = std::move(maker); }
    // Deletes every bar and makes one for each page that each of the layout's tables reaches.
    void Rebuild(Editor::Layout& layout);
    void PlaceAll(DeviceContext* dc, const RECT& client);
    void Clear() { headers_.clear(); }
    // A divider of the bar with this control id was dragged: the bar applies the width, and
    // every other bar of the same table takes the same item width. Answers whether the
    // document changed.
    bool OnItemChanged(int id, int item, DeviceContext* dc);

    int Count() const { return static_cast<int>(headers_.size()); }
    TableHeader* At(int i) const { return headers_[static_cast<size_t>(i)].get(); }

private:
    void Append(Editor::Table* table, int part);

    TableHeaderMaker maker_;
    std::vector<std::unique_ptr<TableHeader>> headers_;
};
