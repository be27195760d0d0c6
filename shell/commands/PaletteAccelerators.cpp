#include "shell/commands/PaletteAccelerators.h"

#include <QAction>
#include <QKeyEvent>
#include <QWidget>
#include <algorithm>

#include "shell/commands/CommandTooltips.h"

namespace {

constexpr int kDivide = 32826;
// The Greek letter palettes: their keys are read by the editing window itself.
constexpr int kFirstCapitalGreek = 40065;
constexpr int kLastSmallGreek = 40122;

// "  Alt + /" or "Ctrl+UpArrow" in Qt's portable form; empty when the text names no key with
// Ctrl or Alt.
QKeySequence KeyOf(std::u16string_view text) {
    QString portable = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
    portable.remove(u' ');
    portable.replace(QStringLiteral("UpArrow"), QStringLiteral("Up"));
    portable.replace(QStringLiteral("DownArrow"), QStringLiteral("Down"));
    if (!portable.contains(QStringLiteral("Ctrl+")) && !portable.contains(QStringLiteral("Alt+")))
        return {};
    return QKeySequence(portable, QKeySequence::PortableText);
}

void AddKeys(int id, std::u16string_view shortcuts, std::vector<PaletteAccelerator>& keys) {
    // Two shortcuts are written ",  " apart; a comma as a key has no space after it.
    size_t from = 0;
    while (from < shortcuts.size()) {
        size_t end = shortcuts.find(u",  ", from);
        if (end == std::u16string_view::npos) end = shortcuts.size();
        const QKeySequence key = KeyOf(shortcuts.substr(from, end - from));
        if (!key.isEmpty()) {
            std::erase_if(keys, [&](const PaletteAccelerator& other) { return other.key == key; });
            keys.push_back({id, key});
        }
        from = end + 3;
    }
}

}  // namespace

std::vector<PaletteAccelerator> PaletteAcceleratorKeys(char16_t divisionSign) {
    std::vector<PaletteAccelerator> keys;
    for (const TooltipRow& row : TooltipRows()) {
        if (row.id >= kFirstCapitalGreek && row.id <= kLastSmallGreek) continue;
        AddKeys(row.id, row.shortcut, keys);
    }
    if (divisionSign == u':' || divisionSign == u'\u00F7') AddKeys(kDivide, u"Alt+:", keys);
    return keys;
}

PaletteAccelerators::PaletteAccelerators(QWidget& window, QWidget& editor, char16_t divisionSign,
                                         Dispatch dispatch)
    : QObject(&window),
      keys_(PaletteAcceleratorKeys(divisionSign)),
      dispatch_(std::move(dispatch)) {
    for (const PaletteAccelerator& key : keys_) {
        auto* action = new QAction(&window);
        action->setShortcut(key.key);
        const int id = key.id;
        connect(action, &QAction::triggered, this, [this, id] { dispatch_(id); });
        window.addAction(action);
    }
    editor.installEventFilter(this);
}

int PaletteAccelerators::CommandOf(const QKeyCombination& pressed) const {
    // A symbol typed with Shift ("Alt+|", "Ctrl+~") is written without it.
    const QKeyCombination withoutShift(pressed.keyboardModifiers() & ~Qt::ShiftModifier,
                                       pressed.key());
    for (const QKeyCombination combination : {pressed, withoutShift}) {
        const auto found = std::ranges::find_if(keys_, [&](const PaletteAccelerator& key) {
            return key.key.count() == 1 && key.key[0] == combination;
        });
        if (found != keys_.end()) return found->id;
    }
    return 0;
}

bool PaletteAccelerators::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) {
        return QObject::eventFilter(watched, event);
    }
    auto* key = static_cast<QKeyEvent*>(event);
    const int id = CommandOf(key->keyCombination());
    if (id == 0) return QObject::eventFilter(watched, event);
    // Taking the override keeps the key from the window's shortcuts; it then arrives here as a
    // key press, which sends the command and goes no further.
    key->accept();
    if (type == QEvent::KeyPress) dispatch_(id);
    return true;
}
