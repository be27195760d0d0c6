#pragma once

#include <QRawFont>
#include <map>
#include <string>
#include <utility>

#include "platform/FontResolver.h"

// Qt's fonts for the files the drawing layer resolves, for output that draws glyph outlines.
// They come from Qt's font database where it holds the very same file, because only such fonts
// are embedded in a PDF file (with their text); any other file is read directly and its glyphs
// are drawn as paths.
class OutlineFonts {
public:
    // An invalid font when the file cannot be read.
    QRawFont At(const FontFace& face, double emPixels);

private:
    QRawFont Load(const FontFace& face);

    std::map<std::pair<std::string, int>, QRawFont> fonts_;
};
