/*
 * Finds the picture strip of a toolbar and cuts single button icons out of it. Strip picks the
 * source, and its result is what ButtonIcon expects; a null strip ends in empty icons.
 */
#include "shell/commands/ToolbarArt.h"

#include <QPixmap>
#include <QString>

QImage ImageOfBitmap(const Bitmap& bitmap) {
    // This QImage only borrows the bitmap's pixels; the copy below has its own, so the result
    // outlives the bitmap.
    return QImage(bitmap.Data(), bitmap.Width(), bitmap.Height(), bitmap.BytesPerLine(),
                  QImage::Format_RGB32)
        .copy();
}

QImage ToolbarArt::Strip(const ToolbarSpec& toolbar) const {
    if (toolbar.images != ToolbarImages::kOwn) {
        if (const BitmapPtr bitmap = moduleBitmap_ ? moduleBitmap_(toolbar.images) : nullptr) {
            return ImageOfBitmap(*bitmap);
        }
        if (toolbar.images != ToolbarImages::kModuleMain) return QImage();
        return QImage(QStringLiteral(":/modules/main-toolbar.xpm"));
    }
    return QImage(QStringLiteral(":/palettes/palette-%1.png").arg(toolbar.resource));
}

QIcon ToolbarArt::ButtonIcon(const QImage& strip, const ToolbarSpec& toolbar, int index) {
    const int left = index * toolbar.imageWidth;
    if (strip.isNull() || left + toolbar.imageWidth > strip.width() ||
        toolbar.imageHeight > strip.height()) {
        return QIcon();
    }
    return QIcon(QPixmap::fromImage(strip.copy(left, 0, toolbar.imageWidth, toolbar.imageHeight)));
}
