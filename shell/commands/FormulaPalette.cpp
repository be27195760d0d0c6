/*
 * Lays out floating button palettes and finds places for them on the screen. Opening a group first
 * collects the palettes that have no place yet, works out a start point from the first one's
 * toolbar item, spreads them in rows from there, and only then shows the whole group. The placed
 * flag in each palette ties this together: once it is set, later openings leave the position
 * alone.
 */
#include "shell/commands/FormulaPalette.h"

#include <QAction>
#include <QGridLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

namespace {

constexpr int kLowerDrop = 30;
// Between two palettes that open together.
constexpr int kPaletteGap = 4;

}  // namespace

QPoint PalettePosition(const QRect& anchorOnScreen, bool lower) {
    // QRect's right and bottom are the last pixels inside; the corner lies just past them.
    QPoint corner(anchorOnScreen.x() + anchorOnScreen.width(),
                  anchorOnScreen.y() + anchorOnScreen.height());
    // For an anchor at (100, 50) of 24 by 24 pixels the corner is (124, 74), and a lower palette
    // starts at y = 74 + 24 + 30 = 128.
    if (lower) corner.ry() += anchorOnScreen.height() + kLowerDrop;
    return corner;
}

int PaletteColumns(int buttons, int rows) {
    rows = std::max(rows, 1);
    // Rounds up: 10 buttons in 4 rows need 13 / 4 = 3 columns. The floor of 1 covers an empty
    // palette and keeps the constructor's division by the column count valid.
    return std::max((buttons + rows - 1) / rows, 1);
}

std::vector<QPoint> SideBySide(const QPoint& start, const std::vector<QSize>& sizes,
                               const QRect& screen, int gap) {
    int widest = 0;
    for (const QSize& size : sizes) widest = std::max(widest, size.width());
    const int screenEnd = screen.x() + screen.width();
    // With a screen from 0 to 1000, a start at 900 and a widest window of 200, rows begin at 800.
    // If the widest window exceeds the screen, the left edge wins.
    const int rowStart = std::max(screen.x(), std::min(start.x(), screenEnd - widest));
    std::vector<QPoint> places;
    QPoint at(rowStart, start.y());
    int rowHeight = 0;
    for (const QSize& size : sizes) {
        // The first window of a row never wraps, however wide it is; otherwise it would leave an
        // empty row behind.
        if (at.x() != rowStart && at.x() + size.width() > screenEnd) {
            at = QPoint(rowStart, at.y() + rowHeight + gap);
            rowHeight = 0;
        }
        places.push_back(at);
        at.rx() += size.width() + gap;
        rowHeight = std::max(rowHeight, size.height());
    }
    return places;
}

namespace {

// The anchor item of a palette on the screen.
QRect AnchorOnScreen(const ToolbarSpec& spec, const QWidget& owner,
                     const std::function<const QToolBar*(int resource)>& toolbarOf) {
    const QToolBar* bar = toolbarOf(spec.anchorToolbar);
    // The item number is checked against the toolbar's current actions, and an action may still
    // have no widget; each of these cases ends in the fallback below.
    const QWidget* anchor = bar && spec.anchorItem >= 0 && spec.anchorItem < bar->actions().size()
                                ? bar->widgetForAction(bar->actions().at(spec.anchorItem))
                                : nullptr;
    // The empty size makes the anchor's bottom right corner equal to the owner's top left corner.
    if (!anchor) return QRect(owner.mapToGlobal(QPoint()), QSize());
    return QRect(anchor->mapToGlobal(QPoint()), anchor->size());
}

}  // namespace

void ShowPalettesTogether(const std::vector<FormulaPalette*>& palettes, const QWidget& owner,
                          const std::function<const QToolBar*(int resource)>& toolbarOf) {
    // A palette's frame is taken to be as large as its owner's.
    const QSize frame = owner.frameGeometry().size() - owner.size();
    std::vector<FormulaPalette*> unplaced;
    std::vector<QSize> sizes;
    for (FormulaPalette* palette : palettes) {
        if (palette->IsPlaced()) continue;
        unplaced.push_back(palette);
        // The frame is added because both the spacing and the later move work with the window's
        // outer corner.
        sizes.push_back(palette->sizeHint() + frame);
    }
    if (!unplaced.empty()) {
        const FormulaPalette& first = *unplaced.front();
        const ToolbarSpec* spec = FindToolbar(first.Resource());
        const QRect anchor = spec ? AnchorOnScreen(*spec, owner, toolbarOf)
                                  : QRect(owner.mapToGlobal(QPoint()), QSize());
        // Alone, a palette keeps its own drop below the anchor.
        const QPoint start = PalettePosition(anchor, unplaced.size() == 1 && first.IsLower());
        // The start point can lie outside every screen, for example when the main window is partly
        // dragged off; the owner's screen is used then.
        const QScreen* screen = QGuiApplication::screenAt(start);
        if (!screen) screen = owner.screen();
        // Without any screen the area begins at the start point and is wide enough that rows
        // practically never wrap.
        const QRect area = screen ? screen->availableGeometry() : QRect(start, QSize(1 << 20, 1));
        const std::vector<QPoint> places = SideBySide(start, sizes, area, kPaletteGap);
        for (size_t i = 0; i < unplaced.size(); ++i) unplaced[i]->Place(places[i]);
    }
    for (FormulaPalette* palette : palettes) palette->Show();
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
    // Holds the window at its size hint, the same size that the side by side placing counts with.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    const QSize imageSize(palette.imageWidth, palette.imageHeight);
    int index = 0;
    for (QAction* action : buttons) {
        // A null entry does not advance the index, so the buttons after it close up without a hole
        // in the grid.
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

void FormulaPalette::Place(const QPoint& topLeft) {
    // Later calls are ignored, so a palette the user has moved stays where it was put.
    if (placed_) return;
    move(topLeft);
    placed_ = true;
}

void FormulaPalette::Show() {
    show();
    raise();
}
