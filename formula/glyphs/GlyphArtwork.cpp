/*
 * Looks up a picture by name in a table and turns its plain PBM text into a black on white bitmap.
 * ParsePlainPbm draws the magic word, the width, the height and then the pixels, row by row, from
 * one scanner that only moves forward, so the calls must follow the order of the format. A null
 * result stands for an unknown name as well as for text that does not parse.
 */
#include "formula/glyphs/GlyphArtwork.h"

#include <cctype>
#include <optional>

namespace {

constexpr int kMaxSide = 4096;

char Lower(char c) {
    // The cast matters because tolower is undefined for negative values other than EOF, which a
    // signed char can hold.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

// Walks PBM text, skipping white space and comments.
class PbmScanner {
public:
    explicit PbmScanner(std::string_view text) : text_(text) {}

    void SkipSpace() {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '#') {
                while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
            } else if (std::isspace(static_cast<unsigned char>(c))) {
                ++pos_;
            } else {
                return;
            }
        }
    }

    bool Expect(std::string_view word) {
        SkipSpace();
        // The position never passes the end of the text, so substr cannot throw; at the end it
        // yields an empty view, which does not match.
        if (text_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        return true;
    }

    std::optional<int> Number() {
        SkipSpace();
        int value = 0;
        size_t digits = 0;
        while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
            value = value * 10 + (text_[pos_++] - '0');
            // Checking after each digit keeps the value at 4096 or less before the next
            // multiplication, so it peaks at 40969 and cannot overflow however many digits follow.
            if (value > kMaxSide) return std::nullopt;
            ++digits;
        }
        if (digits == 0) return std::nullopt;
        return value;
    }

    // One pixel: 1 for ink, 0 for empty; nullopt for anything else or the end of the text.
    std::optional<bool> Bit() {
        SkipSpace();
        if (pos_ >= text_.size()) return std::nullopt;
        // One character is one pixel, so "0110" gives four pixels with or without spaces between
        // them.
        const char c = text_[pos_++];
        if (c == '0') return false;
        if (c == '1') return true;
        return std::nullopt;
    }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

}  // namespace

BitmapPtr ParsePlainPbm(std::string_view text) {
    PbmScanner scanner(text);
    if (!scanner.Expect("P1")) return nullptr;
    const std::optional<int> width = scanner.Number();
    const std::optional<int> height = scanner.Number();
    if (!width || !height || *width < 1 || *height < 1) return nullptr;
    auto bitmap = std::make_shared<Bitmap>(*width, *height, RGB(255, 255, 255));
    for (int y = 0; y < *height; ++y) {
        for (int x = 0; x < *width; ++x) {
            const std::optional<bool> ink = scanner.Bit();
            // Too few pixels discard the whole bitmap, while text after the last pixel is not
            // looked at.
            if (!ink) return nullptr;
            if (*ink) bitmap->SetPixel(x, y, RGB(0, 0, 0));
        }
    }
    return bitmap;
}

BitmapPtr LoadGlyphArtwork(std::string_view name) {
    // The table ends at the entry whose name is null, and the first matching name wins.
    for (const GlyphArtworkEntry* entry = kGlyphArtwork; entry->name; ++entry) {
        if (SameNameIgnoringCase(entry->name, name)) return ParsePlainPbm(entry->text);
    }
    return nullptr;
}
