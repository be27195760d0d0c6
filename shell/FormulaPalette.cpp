#include "shell/FormulaPalette.h"

#include <QAction>
#include <QGridLayout>
#include <QToolButton>
#include <algorithm>

namespace {

constexpr int kLowerDrop = 30;

}  // namespace

QPoint PalettePosition(const QRect& anchorOnScreen, bool lower) {
    // QRect's right and bottom are the last pixels inside; the corner lies just past them.
    QPoint corner(anchorOnScreen.x() + anchorOnScreen.width(),
                  anchorOnScreen.y() + anchorOnScreen.height());
    if (lower) corner.ry() += anchorOnScreen.height() + kLowerDrop;
    return corner;
}

int PaletteColumns(int buttons, int rows) {
    rows = std::max(rows, 1);
    return std::max((buttons + rows - 1) / rows, 1);
}

FormulaPalette::FormulaPalette(QWidget& owner, const ToolbarSpec& palette,
                               const std::vector<QAction*>& buttons)
    : QWidget(&owner, Qt::Tool | Qt::WindowDoesNotAcceptFocus),
      resource_(palette.resource),
      lower_(palette.lower),
      columns_(PaletteColumns(static_cast<int>(buttons.size()), palette.rows)) {
    setObjectName(QStringLiteral("palette-%1").arg(resource_));
    // Typing goes on in the editing window after a button inserts at its caret: the palette
    // takes neither the activation nor the focus, neither when it shows nor when it is clicked.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* grid = new QGridLayout(this);
    grid->setSpacing(0);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    const QSize imageSize(palette.imageWidth, palette.imageHeight);
    int index = 0;
    for (QAction* action : buttons) {
        if (!action) continue;
        auto* button = new QToolButton(this);
        button->setDefaultAction(action);
        button->setIconSize(imageSize);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        grid->addWidget(button, index / columns_, index % columns_);
        ++index;
    }
    hide();
}

void FormulaPalette::ShowBy(const QRect& anchorOnScreen) {
    if (!placed_) {
        move(PalettePosition(anchorOnScreen, lower_));
        placed_ = true;
    }
    show();
    raise();
}
