#include "platform/ScaledFont.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <array>
#include <QString>
#include <algorithm>
#include <cmath>
#include <map>

#include "platform/LogFont.h"
#include "platform/Utf16.h"

namespace {

// Size of a font description when lfHeight is 0: GDI's default of 12 points at 96 dpi.
constexpr double kDefaultEmPixels = 16.0;
// Larger heights are drawn and measured at this size: no page shows a bigger character, and
// glyph masks stay small.
constexpr int kMaxHeightPixels = 4096;

int Read16(const QByteArray& table, int offset, bool isSigned) {
    if (offset < 0 || offset + 2 > table.size()) return 0;
    const auto* p = reinterpret_cast<const uint8_t*>(table.constData()) + offset;
    const int v = (p[0] << 8) | p[1];
    return isSigned && v >= 0x8000 ? v - 0x10000 : v;
}

struct VerticalMetrics {
    int unitsPerEm = 2048;
    int winAscent = 0;
    int winDescent = 0;
    int avgCharWidth = 0;
    int lineGap = 0;
    int hheaAscent = 0;
    int hheaDescent = 0;
};

VerticalMetrics ReadVerticalMetrics(const QRawFont& raw) {
    VerticalMetrics m;
    m.unitsPerEm = std::max(1, static_cast<int>(raw.unitsPerEm()));
    const QByteArray os2 = raw.fontTable("OS/2");
    const QByteArray hhea = raw.fontTable("hhea");
    m.hheaAscent = Read16(hhea, 4, true);
    m.hheaDescent = Read16(hhea, 6, true);
    m.lineGap = Read16(hhea, 8, true);
    if (os2.size() >= 78) {
        m.avgCharWidth = Read16(os2, 2, true);
        m.winAscent = Read16(os2, 74, false);
        m.winDescent = Read16(os2, 76, false);
    }
    if (m.winAscent + m.winDescent <= 0) {
        m.winAscent = std::max(1, m.hheaAscent);
        m.winDescent = std::max(0, -m.hheaDescent);
    }
    return m;
}

QRawFont LoadRaw(const std::string& path, double em) {
    static thread_local std::map<std::string, QRawFont> files;
    auto it = files.find(path);
    if (it == files.end()) {
        it = files.emplace(path, QRawFont(QString::fromStdString(path), 16.0,
                                          QFont::PreferNoHinting))
                 .first;
    }
    QRawFont raw = it->second;
    if (raw.isValid()) raw.setPixelSize(em);
    return raw;
}

}  // namespace

const ScaledFont& ScaledFont::Get(const LOGFONTW& font) {
    static thread_local std::map<std::array<uint8_t, kLogFontRecordSize>,
                                 std::unique_ptr<ScaledFont>>
        cache;
    const auto key = LogFontBytes(font);
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, std::make_unique<ScaledFont>(font)).first;
    return *it->second;
}

ScaledFont::ScaledFont(const LOGFONTW& font)
    : font_(NormalizedLogFont(font)),
      face_(FontResolver::Resolve(font)),
      underline_(font.lfUnderline != 0),
      strikeOut_(font.lfStrikeOut != 0) {
    QRawFont probe = face_.path.empty() ? QRawFont() : LoadRaw(face_.path, kDefaultEmPixels);
    const VerticalMetrics vm = probe.isValid() ? ReadVerticalMetrics(probe) : VerticalMetrics{};
    const int cellUnits = std::max(1, vm.winAscent + vm.winDescent);

    // A negative height is the em height, a positive one the cell height (ascent + descent).
    TEXTMETRICW& tm = metrics_;
    const int32_t height = std::clamp(font.lfHeight, -kMaxHeightPixels, kMaxHeightPixels);
    if (height > 0) {
        em_ = static_cast<double>(height) * vm.unitsPerEm / cellUnits;
        tm.tmAscent = static_cast<int32_t>(
            std::lround(static_cast<double>(height) * vm.winAscent / cellUnits));
        tm.tmDescent = height - tm.tmAscent;
    } else {
        em_ = height < 0 ? -static_cast<double>(height) : kDefaultEmPixels;
        const double scale = em_ / vm.unitsPerEm;
        // Rounded up, so that no glyph within the font's bounds is cut off.
        tm.tmAscent = static_cast<int32_t>(std::ceil(vm.winAscent * scale - 1e-6));
        tm.tmDescent = static_cast<int32_t>(std::ceil(vm.winDescent * scale - 1e-6));
    }
    const double scale = em_ / vm.unitsPerEm;
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    tm.tmInternalLeading =
        std::max(0, tm.tmHeight - static_cast<int32_t>(std::lround(em_)));
    const int hheaCell = vm.hheaAscent - vm.hheaDescent;
    tm.tmExternalLeading = std::max(
        0, static_cast<int32_t>(std::lround((vm.lineGap - (cellUnits - hheaCell)) * scale)));
    tm.tmAveCharWidth = static_cast<int32_t>(std::lround(vm.avgCharWidth * scale));
    tm.tmWeight = font.lfWeight <= 0 ? FW_NORMAL : font.lfWeight;
    tm.tmItalic = font.lfItalic;
    tm.tmCharSet = font.lfCharSet;

    raws_.push_back(face_.path.empty() ? QRawFont() : LoadRaw(face_.path, em_));
    rawPaths_.push_back(face_.path);
    tm.tmMaxCharWidth =
        raws_[0].isValid() ? static_cast<int32_t>(std::lround(raws_[0].maxCharWidth())) : 0;
}

ScaledFont::Glyph ScaledFont::GlyphFor(char32_t character) const {
    if (auto it = glyphs_.find(character); it != glyphs_.end()) return it->second;

    const char32_t mapped = MapCode(face_.mapping, character);
    auto lookup = [&](int fontIndex) -> Glyph {
        const QRawFont& raw = raws_[static_cast<size_t>(fontIndex)];
        if (!raw.isValid()) return Glyph{fontIndex, 0, 0};
        char32_t cp = mapped;
        const QString s = QString::fromUcs4(&cp, 1);
        const QList<quint32> ids = raw.glyphIndexesForString(s);
        Glyph g{fontIndex, ids.isEmpty() ? 0u : ids.front(), 0};
        if (g.index != 0) {
            const QList<QPointF> adv = raw.advancesForGlyphIndexes(ids, QRawFont::UseDesignMetrics);
            g.advance = adv.isEmpty() ? 0 : static_cast<int32_t>(std::lround(adv.front().x()));
        }
        return g;
    };

    Glyph g = lookup(0);
    if (g.index == 0 && mapped > 0x20) {
        const FontFace fallback = FontResolver::ResolveFallback(font_, mapped);
        if (!fallback.path.empty() && fallback.path != face_.path) {
            auto pos = std::find(rawPaths_.begin(), rawPaths_.end(), fallback.path);
            if (pos == rawPaths_.end()) {
                raws_.push_back(LoadRaw(fallback.path, em_));
                rawPaths_.push_back(fallback.path);
                pos = rawPaths_.end() - 1;
            }
            const Glyph other = lookup(static_cast<int>(pos - rawPaths_.begin()));
            if (other.index != 0) g = other;
        }
    }
    if (g.index == 0 && raws_[0].isValid()) {
        // No font has it: the primary face's missing-glyph box, as GDI shows it.
        const QList<QPointF> adv =
            raws_[0].advancesForGlyphIndexes(QList<quint32>{0}, QRawFont::UseDesignMetrics);
        g = Glyph{0, 0, adv.isEmpty() ? 0 : static_cast<int32_t>(std::lround(adv.front().x()))};
    }
    glyphs_.emplace(character, g);
    return g;
}

void ScaledFont::Glyphs(std::u16string_view text, std::vector<Glyph>& out) const {
    out.clear();
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t start = i;
        out.push_back(GlyphFor(NextCodePoint(text, i)));
        if (i - start == 2) out.push_back(Glyph{out.back().font, 0, 0});
    }
}

int32_t ScaledFont::Advance(std::u16string_view text) const {
    int32_t total = 0;
    for (size_t i = 0; i < text.size();) total += GlyphFor(NextCodePoint(text, i)).advance;
    return total;
}

const ScaledFont::Mask& ScaledFont::GlyphMask(const Glyph& glyph) const {
    const uint64_t key = (static_cast<uint64_t>(glyph.font) << 32) | glyph.index;
    if (auto it = masks_.find(key); it != masks_.end()) return it->second;
    Mask mask;
    const QRawFont& raw = raws_[static_cast<size_t>(glyph.font)];
    const QPainterPath path = raw.isValid() ? raw.pathForGlyph(glyph.index) : QPainterPath();
    const QRectF bounds = path.boundingRect();
    if (!path.isEmpty() && bounds.width() > 0 && bounds.height() > 0) {
        mask.left = static_cast<int>(std::floor(bounds.left()));
        mask.top = static_cast<int>(std::floor(bounds.top()));
        mask.width = static_cast<int>(std::ceil(bounds.right())) - mask.left + 1;
        mask.height = static_cast<int>(std::ceil(bounds.bottom())) - mask.top + 1;
        QImage image(mask.width, mask.height, QImage::Format_Grayscale8);
        image.fill(255);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.translate(-mask.left, -mask.top);
        p.fillPath(path, Qt::black);
        p.end();
        mask.ink.resize(static_cast<size_t>(mask.width) * mask.height);
        for (int y = 0; y < mask.height; ++y) {
            const uchar* row = image.constScanLine(y);
            for (int x = 0; x < mask.width; ++x) {
                mask.ink[static_cast<size_t>(y) * mask.width + x] = row[x] < 128 ? 1 : 0;
            }
        }
    }
    return masks_.emplace(key, std::move(mask)).first->second;
}
