#pragma once

#include "platform/ScriptEngine.h"

// A script engine with exact, font-independent answers for layout tests:
// - every character advances by a fixed width, whatever the font;
// - the capital letters A-Z (and Hebrew letters) are right to left; a space, digit or other
//   neutral between two right-to-left letters takes their level, elsewhere level 0; each level
//   change, each change between the "Hebr" and "Latn" scripts and each 13 starts an item;
// - one glyph per character (its code), in visual order, with these exceptions: a combining
//   mark (U+0300-U+036F) joins the cluster before it with a glyph of no advance; "fi" makes one
//   ligature glyph (U+FB01) of one advance for two characters; U+2E3B makes three glyphs;
//   U+E000 is a script that no font has (shaping it fails with ScriptNotInFont unless the
//   script is undefined); U+FFFF fails shaping altogether;
// - a line may break before a character that follows a space or a hyphen; spaces are white
//   space.
// It counts the characters it shaped, so that tests can see how much a relayout measured.
class ScriptFakeEngine : public ScriptEngine {
public:
    static constexpr int kDefaultAdvance = 10;
    static constexpr char16_t kNotInFont = 0xE000;
    static constexpr char16_t kFailing = 0xFFFF;
    static constexpr char16_t kThreeGlyphs = 0x2E3B;

    explicit ScriptFakeEngine(int advance = kDefaultAdvance) : advance_(advance) {}

    bool Itemize(std::u16string_view text, std::vector<ScriptItem>& items) override;
    ShapeResult Shape(DeviceContext& dc, std::u16string_view context, int start, int length,
                      const ScriptAnalysis& analysis, ShapedRun& out) override;
    void Break(std::u16string_view text, std::vector<uint8_t>& attributes) override;

    static bool IsRightToLeft(char16_t c);
    long ShapedCharacters() const { return shapedCharacters_; }
    void ResetCounts() { shapedCharacters_ = 0; }

private:
    int advance_;
    long shapedCharacters_ = 0;
};
