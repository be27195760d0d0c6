#pragma once

#include <QImage>
#include <QString>
#include <string>

#include "formula/row/MESequence.h"
#include "platform/GdiTypes.h"
#include "support/TestOutput.h"

namespace formulatest {

// The nth child of the type in the row; null when there is none.
inline MEObject* Child(const MESequence& row, int type, int nth = 0) {
    for (int i = 0; i < row.GetCount(); ++i) {
        if (row.GetAt(i)->GetType() == type && nth-- == 0) return row.GetAt(i);
    }
    return nullptr;
}

// How many pixels of the box have exactly the colour.
inline int Count(const Bitmap& bitmap, RECT box, COLORREF color) {
    int n = 0;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) n += bitmap.GetPixel(x, y) == color;
    }
    return n;
}

// Writes the picture next to the test output, for a person to look at.
inline void SavePicture(const Bitmap& bitmap, const std::string& fileName) {
    QImage(bitmap.Data(), bitmap.Width(), bitmap.Height(), bitmap.BytesPerLine(),
           QImage::Format_RGB32)
        .save(QString::fromStdString(testsupport::TestOutputPath(fileName)));
}

}  // namespace formulatest
