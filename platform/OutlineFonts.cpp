#include "platform/OutlineFonts.h"

#include <QFont>
#include <QString>

namespace {

// Any size does to find a file; each use scales the font to its own.
constexpr int kLoadPixels = 16;

}  // namespace

QRawFont OutlineFonts::At(const FontFace& face, double emPixels) {
    const auto key = std::make_pair(face.path, face.index);
    auto it = fonts_.find(key);
    if (it == fonts_.end()) it = fonts_.emplace(key, Load(face)).first;
    QRawFont font = it->second;
    if (font.isValid()) font.setPixelSize(emPixels);
    return font;
}

QRawFont OutlineFonts::Load(const FontFace& face) {
    const QRawFont fromFile(QString::fromStdString(face.path), kLoadPixels);
    std::string family;
    std::string style;
    if (!fromFile.isValid() || !FontResolver::FamilyAndStyle(face, family, style)) return fromFile;
    QFont query(QString::fromStdString(family));
    query.setStyleName(QString::fromStdString(style));
    query.setPixelSize(kLoadPixels);
    const QRawFont known = QRawFont::fromFont(query);
    // The database's font is the same file when its header table is, to the byte: that holds
    // the font's revision, dates and checksum.
    if (known.isValid() && known.fontTable("head") == fromFile.fontTable("head")) return known;
    return fromFile;
}
