#include "shell/window/ColumnHeaderBar.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <cstdint>

#include "document/flow/Table.h"

namespace {

constexpr int kLeadingItemWidth = 1;

bool IsEmpty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

bool Intersects(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

ColumnHeaderBar::ColumnHeaderBar(Editor::Table* table, int part, QWidget* parent, bool rightToLeft,
                                 std::function<void(int, int)> dragged, ColumnWidthSetter setWidth)
    : parent_(parent),
      table_(table),
      part_(part),
      rightToLeft_(rightToLeft),
      dragged_(std::move(dragged)),
      setWidth_(std::move(setWidth)) {}

int ColumnHeaderBar::SetColumnWidth(int column, int pixels) {
    return setWidth_ ? setWidth_(*table_, column, pixels) : table_->SetColumnWidth(column, pixels);
}

ColumnHeaderBar::~ColumnHeaderBar() {
    if (!control_) return;
    // The bars are replaced while the editing window paints, and a control destroyed inside a
    // paint may still be on the window's list of widgets to paint: it goes once the paint is
    // over, silent and hidden until then. The model is the control's child and goes with it.
    QObject::disconnect(control_, nullptr, nullptr, nullptr);
    control_->hide();
    control_->deleteLater();
}

bool ColumnHeaderBar::Create(int index) {
    const int items = table_->GetColumnCount() + (rightToLeft_ ? 1 : 0);
    control_ = new QHeaderView(Qt::Horizontal, parent_);
    auto* model = new QStandardItemModel(0, items, control_);
    // Empty items: the model would number them otherwise.
    for (int item = 0; item < items; ++item) model->setHeaderData(item, Qt::Horizontal, QString());
    control_->setModel(model);
    control_->setMinimumSectionSize(1);
    control_->setStretchLastSection(false);
    control_->setSectionResizeMode(QHeaderView::Interactive);
    control_->setSectionsClickable(true);
    // The sections cover the whole bar: an opaque background would cut the bar out of the
    // editing window's paints, which then copy the back buffer around it piece by piece.
    control_->viewport()->setAutoFillBackground(false);
    const int id = kFirstId + index;
    control_->setObjectName(QStringLiteral("column-header-%1").arg(id));
    QObject::connect(control_, &QHeaderView::sectionResized, control_,
                     [this, id](int item, int, int) {
                         if (!settingWidth_ && dragged_) dragged_(id, item);
                     });
    if (rightToLeft_) SetWidthQuietly(0, kLeadingItemWidth);
    widthsValid_ = 0;
    totalWidth_ = 0;
    control_->setGeometry(0, 0, 0, 0);
    control_->show();
    return true;
}

void ColumnHeaderBar::MoveControl(const RECT& rect) {
    rect_ = rect;
    control_->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

void ColumnHeaderBar::Place(DeviceContext*, const RECT& visible) {
    if (!control_) return;
    const int top = table_->GetPageBodyTop(part_);
    const RECT candidate{visible.left, top, visible.right, top + kHeight};
    if (!Intersects(candidate, visible)) {
        // Hidden once; a bar that stays out of view is not moved again.
        if (!IsEmpty(rect_)) MoveControl(RECT{});
        return;
    }
    if (!widthsValid_) {
        int64_t total = 0;
        for (int column = 0; column < table_->GetColumnCount(); ++column) {
            const int width = table_->GetColumnPixelWidth(0, column);
            total += width;
            SetWidthQuietly(ItemOfColumn(column), width);
        }
        totalWidth_ = static_cast<int>(total);
        widthsValid_ = 1;
    }
    const int left = table_->GetX() + 1;
    MoveControl(RECT{left, top, totalWidth_ + left - 1, top + kHeight});
}

int ColumnHeaderBar::OnItemChanged(DeviceContext*, int item) {
    widthsValid_ = 0;
    const int items = control_ ? control_->count() : 0;
    if (item < 0 || item >= items) return 0;
    const int width = control_->sectionSize(item);
    if (!rightToLeft_) return SetColumnWidth(item, width);
    const int before = item == 0 ? kLeadingItemWidth : table_->GetColumnPixelWidth(0, item - 1);
    if (item == items - 1) {
        // The last item has no column beyond it to take up the difference.
        SetItemWidth(item, before);
        return 0;
    }
    const int column = table_->GetColumnPixelWidth(0, item);
    const int64_t beyond = int64_t{column} + before - width;
    if (beyond < 1) {
        // Dragged past the far edge of the column beyond: everything springs back.
        SetItemWidth(item, before);
        SetItemWidth(item + 1, column);
        return 0;
    }
    SetItemWidth(item, before);
    SetItemWidth(item + 1, static_cast<int>(beyond));
    return SetColumnWidth(item, static_cast<int>(beyond));
}

void ColumnHeaderBar::SetWidthQuietly(int item, int width) {
    settingWidth_ = 1;
    control_->resizeSection(item, width);
    settingWidth_ = 0;
}

void ColumnHeaderBar::SetItemWidth(int item, int width) {
    if (!control_ || item < 0 || item >= control_->count()) return;
    SetWidthQuietly(item, width);
    widthsValid_ = 0;
}

int ColumnHeaderBar::GetItemWidth(int item) const {
    if (!control_ || item < 0 || item >= control_->count()) return 0;
    return control_->sectionSize(item);
}
