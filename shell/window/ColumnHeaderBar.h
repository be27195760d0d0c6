#pragma once

#include <QHeaderView>
#include <QPointer>
#include <functional>

#include "shell/window/PaintTableHeaders.h"

class QWidget;

// The header bar over one part of a table: a thin header control, 5 pixels high, whose item
// dividers stand on the table's column boundaries. Dragging a divider sets the width of a
// column. In the right-to-left version the control has an extra leading item of width 1, and a
// divider moves the near edge of the column beyond it, which takes up the difference.
class ColumnHeaderBar : public TableHeader {
public:
    // dragged is told the control id and the item whose width the user changed; setWidth
    // carries a dragged width out (the table's own SetColumnWidth when none is given).
    ColumnHeaderBar(Editor::Table* table, int part, QWidget* parent, bool rightToLeft,
                    std::function<void(int id, int item)> dragged,
                    ColumnWidthSetter setWidth = nullptr);
    ~ColumnHeaderBar() override;

    bool Create(int index) override;
    void Place(DeviceContext* dc, const RECT& visible) override;
    int OnItemChanged(DeviceContext* dc, int item) override;
    void SetItemWidth(int item, int width) override;
    int GetItemWidth(int item) const override;
    Editor::Table* GetTable() const override { return table_; }
    int IsSettingWidth() const override { return settingWidth_; }

    // Where the control stands; empty while it is hidden.
    const RECT& GetRect() const { return rect_; }
    QHeaderView* Control() const { return control_; }

private:
    // Column i is item i, or item i + 1 after the right-to-left version's leading item.
    int ItemOfColumn(int column) const { return column + (rightToLeft_ ? 1 : 0); }
    void MoveControl(const RECT& rect);
    // Sets an item's width without taking it for the user's drag.
    void SetWidthQuietly(int item, int width);
    int SetColumnWidth(int column, int pixels);

    QWidget* parent_;
    // The editing window's child; gone with it should the window go first.
    QPointer<QHeaderView> control_;
    Editor::Table* table_;
    RECT rect_{};
    int part_;
    int settingWidth_ = 0;
    int widthsValid_ = 0;
    int totalWidth_ = 0;
    bool rightToLeft_;
    std::function<void(int, int)> dragged_;
    ColumnWidthSetter setWidth_;
};
