#include "shell/dialogs/DialogUnits.h"

#include <QDialog>
#include <QFont>
#include <QFontMetrics>
#include <QLayout>
#include <algorithm>

#include "platform/MulDiv.h"

namespace {

// Room on a title bar beside the title for the icon and the buttons, in lines of its font.
constexpr int kTitleBarRoomLines = 8;

}  // namespace

DialogUnits::DialogUnits(const QFont& font) {
    // The average width of the alphabet's letters, rounded, as dialog templates measure it.
    const QFontMetrics metrics(font);
    const int alphabet = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    charWidth_ = std::max((alphabet / 26 + 1) / 2, 1);
    charHeight_ = std::max(metrics.height(), 1);
}

QRect DialogUnits::PixelsOf(const DialogRect& units) const {
    return QRect(MulDiv(units.x, charWidth_, 4), MulDiv(units.y, charHeight_, 8),
                 MulDiv(units.width, charWidth_, 4), MulDiv(units.height, charHeight_, 8));
}

QSize DialogUnits::PixelsOf(int widthUnits, int heightUnits) const {
    return PixelsOf(DialogRect{0, 0, widthUnits, heightUnits}).size();
}

int TitleWidth(const QWidget& window) {
    QFont bar = window.font();
    bar.setBold(true);
    const QFontMetrics metrics(bar);
    return metrics.horizontalAdvance(window.windowTitle()) + kTitleBarRoomLines * metrics.height();
}

void FitDialogToContent(QDialog& dialog, const QSize& templateUnits) {
    const QSize least =
        DialogUnits(dialog.font()).PixelsOf(templateUnits.width(), templateUnits.height());
    int width = std::max(least.width(), TitleWidth(dialog));
    int height = least.height();
    QLayout* layout = dialog.layout();
    if (layout) {
        layout->invalidate();
        width = std::max(width, layout->totalSizeHint().width());
        height = std::max(height, layout->hasHeightForWidth() ? layout->totalHeightForWidth(width)
                                                              : layout->totalSizeHint().height());
    }
    dialog.setMinimumSize(width, height);
    dialog.resize(width, height);
    // Hidden, the dialog lays its content out only when shown: its places are wanted now.
    if (layout) layout->setGeometry(dialog.rect());
}
