#pragma once

#include <QIcon>
#include <QImage>
#include <functional>

#include "platform/GdiTypes.h"
#include "shell/commands/ToolbarTable.h"

// The button images of the toolbars: the modules' bitmaps, else the program's own copy of the
// main toolbar's images; the palettes' art the program carries. Each is a strip of the button
// images side by side, one per button in order, separators not counted.
class ToolbarArt {
public:
    // One of the modules' three bitmaps, or null when neither module gives it.
    using ModuleBitmap = std::function<BitmapPtr(ToolbarImages which)>;

    explicit ToolbarArt(ModuleBitmap moduleBitmap) : moduleBitmap_(std::move(moduleBitmap)) {}

    // A null image when there is none (a missing function or trigonometric bitmap stays missing).
    QImage Strip(const ToolbarSpec& toolbar) const;

    // The image of the button at the index; an empty icon where the strip ends before it.
    static QIcon ButtonIcon(const QImage& strip, const ToolbarSpec& toolbar, int index);

private:
    ModuleBitmap moduleBitmap_;
};

QImage ImageOfBitmap(const Bitmap& bitmap);
