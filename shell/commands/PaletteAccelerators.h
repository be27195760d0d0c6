#pragma once

#include <QKeySequence>
#include <QObject>
#include <functional>
#include <vector>

class QWidget;

// A key that sends a toolbar or palette command, as the button's tooltip names it.
struct PaletteAccelerator {
    int id;
    QKeySequence key;
};

// The keys of the palette commands, read from the shortcut texts of the button tooltips (the
// division's from the locale's division sign). Keys without Ctrl or Alt are typed by the
// formula's own rows, and the Greek letters by the editing window from the keys held down, so
// neither is an accelerator. A key that two rows name belongs to the later one.
std::vector<PaletteAccelerator> PaletteAcceleratorKeys(char16_t divisionSign);

// The palette keys of a window. Qt matches them as window shortcuts (which finds a key on any
// keyboard layout); a key that the editing window receives as it is written is taken there
// first, before the menu bar's Alt+letter mnemonics, which would otherwise make Alt+F, Alt+E
// and Alt+I ambiguous and send them nowhere.
class PaletteAccelerators : public QObject {
public:
    using Dispatch = std::function<void(int id)>;

    PaletteAccelerators(QWidget& window, QWidget& editor, char16_t divisionSign, Dispatch dispatch);

    // The command of a key pressed in the editing window, or 0.
    int CommandOf(const QKeyCombination& pressed) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<PaletteAccelerator> keys_;
    Dispatch dispatch_;
};
