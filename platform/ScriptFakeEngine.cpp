/*
 * Answers the script engine's questions by fixed rules on character codes, so that results can be
 * worked out by hand. Itemize first computes one level per character and then cuts the text where
 * level or script changes or a paragraph ends. Shape builds glyphs and clusters in logical order
 * and mirrors both for a right-to-left run. The only state that shaping changes in the engine is
 * the count of shaped characters.
 */
#include "platform/ScriptFakeEngine.h"

#include <algorithm>

#include "platform/ScriptCodes.h"

namespace {

constexpr char16_t kParagraphEnd = 13;

bool IsMark(char16_t c) {
    return c >= 0x0300 && c <= 0x036F;
}

// Levels: right-to-left letters 1; a stretch of neutrals between two of them 1 too.
std::vector<int> Levels(std::u16string_view text) {
    const int n = static_cast<int>(text.size());
    std::vector<int> levels(static_cast<size_t>(n), 0);
    // The right-to-left test must come first: Hebrew letters also lie above 0x7F and would
    // otherwise count as left to right.
    auto strong = [&](int i) {
        const char16_t c = text[static_cast<size_t>(i)];
        if (ScriptFakeEngine::IsRightToLeft(c)) return 1;
        if ((c >= 'a' && c <= 'z') || c > 0x7F || c == kParagraphEnd) return 0;
        return -1;  // neutral
    };
    int i = 0;
    while (i < n) {
        const int s = strong(i);
        if (s >= 0) {
            levels[static_cast<size_t>(i)] = s;
            ++i;
            continue;
        }
        int j = i;
        while (j < n && strong(j) < 0) ++j;
        // A stretch that touches either end of the text has a neighbour on one side only and gets
        // level 0. "A B" yields 1,1,1, while "A b" yields 1,0,0.
        const bool between = i > 0 && j < n && strong(i - 1) == 1 && strong(j) == 1;
        for (int k = i; k < j; ++k) levels[static_cast<size_t>(k)] = between ? 1 : 0;
        i = j;
    }
    return levels;
}

}  // namespace

bool ScriptFakeEngine::IsRightToLeft(char16_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 0x05D0 && c <= 0x05EA);
}

bool ScriptFakeEngine::Itemize(std::u16string_view text, std::vector<ScriptItem>& items) {
    items.clear();
    const std::vector<int> levels = Levels(text);
    const int latin = ScriptCodes::FromTag(0x4C61746E);   // Latn
    const int hebrew = ScriptCodes::FromTag(0x48656272);  // Hebr
    int previousScript = -1;
    int previousLevel = -1;
    bool previousEnd = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        const int level = levels[i];
        const int script = IsRightToLeft(c) ? hebrew : (c >= 'a' && c <= 'z' ? latin : -1);
        // A character without a script of its own takes that of the character before it, or Latin
        // at the start. "AB cd" gives items at 0, 2 and 3: the space keeps the Hebrew script but
        // drops to level 0, then c changes the script.
        const int itemScript = script < 0 ? (previousScript < 0 ? latin : previousScript) : script;
        const bool isEnd = c == kParagraphEnd;
        // A paragraph end starts an item, and so does the character after it, which leaves the 13
        // alone in its item even between equal neighbours.
        if (items.empty() || level != previousLevel || itemScript != previousScript || isEnd ||
            previousEnd) {
            ScriptItem item;
            item.start = static_cast<int>(i);
            item.analysis.SetScript(itemScript);
            item.analysis.SetLevel(level);
            item.analysis.SetRtl(level & 1);
            item.analysis.SetLayoutRtl(level & 1);
            items.push_back(item);
        }
        previousScript = itemScript;
        previousLevel = level;
        previousEnd = isEnd;
    }
    return true;
}

// The caller must pass a range inside the context. Glyph count, character count and width are
// written only on success.
ShapeResult ScriptFakeEngine::Shape(DeviceContext&, std::u16string_view context, int start,
                                    int length, const ScriptAnalysis& analysis, ShapedRun& out) {
    out.glyphs.clear();
    out.advances.clear();
    out.offsets.clear();
    out.clusters.assign(static_cast<size_t>(std::max(length, 0)), 0);
    out.face = 0;
    const std::u16string_view run =
        context.substr(static_cast<size_t>(start), static_cast<size_t>(length));
    for (char16_t c : run) {
        // The run is scanned before any glyph is made, so a failed call adds nothing to the count.
        // The first special character in the run decides which failure is answered.
        if (c == kFailing) return ShapeResult::Failed;
        if (c == kNotInFont && analysis.Script() != ScriptCodes::kUndefined) {
            return ShapeResult::ScriptNotInFont;
        }
    }
    shapedCharacters_ += length;
    // Glyphs in logical order first; a right-to-left run is reversed at the end.
    std::vector<int> logicalCluster(static_cast<size_t>(length), 0);
    for (int i = 0; i < length; ++i) {
        const char16_t c = run[static_cast<size_t>(i)];
        const int glyph = static_cast<int>(out.glyphs.size());
        // A mark at the start of the run has no cluster to join there; it falls through to the
        // last branch and gets a cluster and a full advance of its own.
        if (IsMark(c) && i > 0) {
            logicalCluster[static_cast<size_t>(i)] = logicalCluster[static_cast<size_t>(i - 1)];
            out.glyphs.push_back(c);
            out.advances.push_back(0);
        } else if (c == 'f' && i + 1 < length && run[static_cast<size_t>(i) + 1] == 'i') {
            // Both letters must lie inside the run: an f at its end stays single even if the
            // context goes on with i. The extra step below skips the i, which has its cluster
            // entry already.
            logicalCluster[static_cast<size_t>(i)] = glyph;
            logicalCluster[static_cast<size_t>(i) + 1] = glyph;
            out.glyphs.push_back(0xFB01);
            out.advances.push_back(advance_);
            ++i;
        } else {
            logicalCluster[static_cast<size_t>(i)] = glyph;
            const int copies = c == kThreeGlyphs ? 3 : 1;
            for (int k = 0; k < copies; ++k) {
                // Glyph 0 comes up only with the undefined script, since the scan above has turned
                // away the other case.
                out.glyphs.push_back(c == kNotInFont ? 0 : c);
                out.advances.push_back(advance_);
            }
        }
    }
    const int count = static_cast<int>(out.glyphs.size());
    out.offsets.assign(static_cast<size_t>(count), GlyphOffset());
    if (analysis.IsRtl()) {
        // Visual order: the glyphs reversed, each cluster's first glyph now its leftmost.
        std::reverse(out.glyphs.begin(), out.glyphs.end());
        std::reverse(out.advances.begin(), out.advances.end());
        // A cluster's glyphs run up to the next cluster's first glyph; once reversed its
        // leftmost glyph is the mirror of its last one.
        for (int i = 0; i < length;) {
            const int first = logicalCluster[static_cast<size_t>(i)];
            int j = i + 1;
            while (j < length && logicalCluster[static_cast<size_t>(j)] == first) ++j;
            // With one glyph, then three, then one, the logical entries 0,1,4 become 4,1,0 out of
            // 5 glyphs: the middle cluster ends at glyph 3, and 5 - 1 - 3 = 1. Walking forward
            // matters, because the next cluster's entry must still be the logical one when it is
            // read here.
            const int last = (j < length ? logicalCluster[static_cast<size_t>(j)] : count) - 1;
            for (int k = i; k < j; ++k) logicalCluster[static_cast<size_t>(k)] = count - 1 - last;
            i = j;
        }
    }
    std::copy(logicalCluster.begin(), logicalCluster.end(), out.clusters.begin());
    out.glyphCount = count;
    out.charCount = length;
    out.width = 0;
    for (int a : out.advances) out.width += a;
    return ShapeResult::Ok;
}

void ScriptFakeEngine::Break(std::u16string_view text, std::vector<uint8_t>& attributes) {
    attributes.assign(text.size(), 0);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ') attributes[i] |= kWhiteSpace;
        // Only the first character after a row of spaces gets the break: in "a  b" that is b, not
        // the second space.
        if (i > 0 && (text[i - 1] == ' ' || text[i - 1] == '-') && text[i] != ' ') {
            attributes[i] |= kSoftBreakBefore;
        }
    }
}
