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
    // A bar stands this many pixels high at the body top of its part's page.
    static constexpr int kHeight = 5;
};

// Sets a dragged column's width in pixels; 1 when the table changed. The window's records the
// change as an edit.
using ColumnWidthSetter = std::function<int(Editor::Table& table, int column, int pixels)>;

// Makes the header of a table part; the window supplies it.
using TableHeaderMaker =
    std::function<std::unique_ptr<TableHeader>(Editor::Table* table, int part)>;

// The header bars of the editing window over the table parts the view shows. A bar is made when
// its part comes into view and dropped when the part leaves it, so that a long document with a
// table on every page holds only the few bars in view; all are made anew when the layout's
// table lists were rebuilt (a table made, removed, split or joined). Edits that leave the tables
// as they are cost the bars nothing but their placing.
class TableHeaders {
public:
    explicit TableHeaders(TableHeaderMaker maker = nullptr) : maker_(std::move(maker)) {}

    void SetMaker(TableHeaderMaker maker) { maker_ = std::move(maker); }
    // At every paint, once the layout stands where the view shows it: the bars of the parts
    // in the client rectangle are made or kept and placed, the others dropped.
    void Update(Editor::Layout& layout, DeviceContext* dc, const RECT& client, bool tablesChanged);
    void Clear() { bars_.clear(); }
    // A divider of the bar with this control id was dragged: the bar applies the width, and
    // every other bar of the same table takes the same item width (bars made later read it from
    // the table). Answers whether the document changed.
    bool OnItemChanged(int id, int item, DeviceContext* dc);

    // The bars there are, in the order of their control ids.
    int Count() const;
    TableHeader* At(int i) const;

private:
    struct Bar {
        Editor::Table* table = nullptr;
        int part = 0;
        std::unique_ptr<TableHeader> header;
    };
    // Makes the bar in the first free slot: its control id is kFirstId + the slot, and stays
    // while the bar lives.
    void Make(Editor::Table* table, int part);

    TableHeaderMaker maker_;
    std::vector<Bar> bars_;
};
