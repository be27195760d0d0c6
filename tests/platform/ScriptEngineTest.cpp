#include <gtest/gtest.h>

#include <numeric>

#include "platform/LogFont.h"
#include "platform/RasterDeviceContext.h"
#include "platform/RecordingDeviceContext.h"
#include "platform/ScriptCodes.h"
#include "platform/ScriptEngine.h"
#include "platform/ScriptFakeEngine.h"
#include "platform/ScriptRunGeometry.h"

namespace {

// The real engine on the packaged fonts: properties, not pixels.
class ScriptEngineTest : public ::testing::Test {
protected:
    ScriptEngine& engine = Scripts();
    RasterDeviceContext dc;

    // Itemizes the text and shapes each item; answers the shaped items.
    std::vector<std::pair<ScriptItem, ShapedRun>> ShapeItems(std::u16string_view text,
                                                             const LOGFONTW& font) {
        dc.SelectFont(font);
        std::vector<ScriptItem> items;
        EXPECT_TRUE(engine.Itemize(text, items));
        std::vector<std::pair<ScriptItem, ShapedRun>> shaped;
        for (size_t i = 0; i < items.size(); ++i) {
            const int start = items[i].start;
            const int end =
                i + 1 < items.size() ? items[i + 1].start : static_cast<int>(text.size());
            ShapedRun run;
            EXPECT_EQ(engine.Shape(dc, text, start, end - start, items[i].analysis, run),
                      ShapeResult::Ok);
            shaped.emplace_back(items[i], run);
        }
        return shaped;
    }
};

// Properties every shaped run keeps.
void ExpectConsistent(const ShapedRun& run, bool rtl) {
    ASSERT_EQ(static_cast<int>(run.clusters.size()), run.charCount);
    EXPECT_EQ(std::accumulate(run.advances.begin(), run.advances.begin() + run.glyphCount, 0),
              run.width);
    std::vector<int> widths;
    ScriptRunGeometry::LogicalWidths(run, widths);
    EXPECT_EQ(std::accumulate(widths.begin(), widths.end(), 0), run.width);
    // Cluster entries name glyphs, and run in logical order with the direction.
    for (int i = 0; i < run.charCount; ++i) {
        EXPECT_GE(run.clusters[static_cast<size_t>(i)], 0);
        EXPECT_LT(run.clusters[static_cast<size_t>(i)], std::max(run.glyphCount, 1));
        if (i > 0) {
            if (rtl) {
                EXPECT_LE(run.clusters[static_cast<size_t>(i)],
                          run.clusters[static_cast<size_t>(i - 1)]);
            } else {
                EXPECT_GE(run.clusters[static_cast<size_t>(i)],
                          run.clusters[static_cast<size_t>(i - 1)]);
            }
        }
    }
    // Caret x moves one way through the run and stays inside it.
    int previous = ScriptRunGeometry::CaretX(run, rtl, 0);
    EXPECT_EQ(previous, rtl ? run.width : 0);
    for (int i = 1; i <= run.charCount; ++i) {
        const int x = ScriptRunGeometry::CaretX(run, rtl, i);
        if (rtl) {
            EXPECT_LE(x, previous);
        } else {
            EXPECT_GE(x, previous);
        }
        previous = x;
    }
    EXPECT_EQ(previous, rtl ? 0 : run.width);
}

TEST_F(ScriptEngineTest, LatinIsOneLeftToRightItem) {
    const auto shaped = ShapeItems(u"Hello, world 123", MakeLogFont(u"Times New Roman", -16));
    ASSERT_EQ(shaped.size(), 1u);
    EXPECT_FALSE(shaped[0].first.analysis.IsRtl());
    EXPECT_EQ(ScriptCodes::Tag(shaped[0].first.analysis.Script()), 0x4C61746Eu);  // Latn
    EXPECT_EQ(shaped[0].second.glyphCount, 16);
    EXPECT_GT(shaped[0].second.width, 0);
    ExpectConsistent(shaped[0].second, false);
}

TEST_F(ScriptEngineTest, HebrewIsRightToLeftInVisualOrder) {
    // "shalom" then Latin: two items, the Hebrew one at level 1.
    const std::u16string text = u"\u05E9\u05DC\u05D5\u05DD abc";
    const auto shaped = ShapeItems(text, MakeLogFont(u"Arial", -16));
    ASSERT_GE(shaped.size(), 2u);
    EXPECT_TRUE(shaped[0].first.analysis.IsRtl());
    EXPECT_EQ(shaped[0].first.analysis.Level(), 1);
    EXPECT_FALSE(shaped.back().first.analysis.IsRtl());
    const ShapedRun& hebrew = shaped[0].second;
    // Visual order: the logically first letter is the rightmost glyph.
    EXPECT_GT(hebrew.clusters[0], hebrew.clusters[3]);
    ExpectConsistent(hebrew, true);
}

TEST_F(ScriptEngineTest, ArabicLamAlefIsOneCluster) {
    // lam + alef join into one ligature: two characters, one cluster.
    const std::u16string text = u"\u0644\u0627";
    const auto shaped = ShapeItems(text, MakeLogFont(u"DejaVu Sans", -20));
    ASSERT_EQ(shaped.size(), 1u);
    const ShapedRun& run = shaped[0].second;
    EXPECT_TRUE(shaped[0].first.analysis.IsRtl());
    EXPECT_EQ(run.clusters[0], run.clusters[1]);
    int advance = 0;
    EXPECT_EQ(ScriptRunGeometry::FirstClusterLength(run, &advance), 2);
    EXPECT_EQ(advance, run.width);
    ExpectConsistent(run, true);
}

TEST_F(ScriptEngineTest, NumbersInArabicTextKeepTheirOrder) {
    // Arabic letters, then European digits: the digits are an item of an even level above the
    // Arabic one, and read left to right.
    const std::u16string text = u"\u0633\u0644\u0627\u0645 123 \u0633\u0644\u0627\u0645";
    const auto shaped = ShapeItems(text, MakeLogFont(u"DejaVu Sans", -16));
    std::vector<int> levels;
    for (const auto& [item, run] : shaped) {
        levels.push_back(item.analysis.Level());
        ExpectConsistent(run, item.analysis.IsRtl());
    }
    ASSERT_EQ(shaped.size(), 3u);
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 1}));
    // Rule L2 shows the last Arabic word leftmost and the first rightmost.
    std::vector<int> order(levels.size());
    ScriptRunGeometry::VisualOrder(levels.data(), static_cast<int>(levels.size()), order.data());
    EXPECT_EQ(order, (std::vector<int>{2, 1, 0}));
}

TEST_F(ScriptEngineTest, ArabicJoinsAcrossRunsThroughItsContext) {
    // beh beh: alone, the first beh takes its isolated form; shaped as the first run of the
    // pair it takes its initial form, because the paragraph around it is the context.
    const std::u16string pair = u"\u0628\u0628";
    dc.SelectFont(MakeLogFont(u"DejaVu Sans", -20));
    std::vector<ScriptItem> items;
    ASSERT_TRUE(engine.Itemize(pair, items));
    ShapedRun alone;
    ShapedRun joined;
    ASSERT_EQ(engine.Shape(dc, pair.substr(0, 1), 0, 1, items[0].analysis, alone), ShapeResult::Ok);
    ASSERT_EQ(engine.Shape(dc, pair, 0, 1, items[0].analysis, joined), ShapeResult::Ok);
    ASSERT_EQ(alone.glyphCount, 1);
    ASSERT_EQ(joined.glyphCount, 1);
    EXPECT_NE(alone.glyphs[0], joined.glyphs[0]);
}

TEST_F(ScriptEngineTest, AnUnknownScriptNumberIsDerivedAgain) {
    // A layout cache from a file may carry script numbers we do not know: the direction and
    // level stay, and the script comes from the characters again.
    const std::u16string text = u"\u0633\u0644\u0627\u0645";
    dc.SelectFont(MakeLogFont(u"DejaVu Sans", -16));
    std::vector<ScriptItem> items;
    ASSERT_TRUE(engine.Itemize(text, items));
    ScriptAnalysis unknown = items[0].analysis;
    unknown.SetScript(1000);
    ASSERT_FALSE(ScriptCodes::IsKnown(unknown.Script()));
    ShapedRun expected;
    ShapedRun derived;
    ASSERT_EQ(engine.Shape(dc, text, 0, 4, items[0].analysis, expected), ShapeResult::Ok);
    ASSERT_EQ(engine.Shape(dc, text, 0, 4, unknown, derived), ShapeResult::Ok);
    EXPECT_EQ(derived.glyphs, expected.glyphs);
    EXPECT_EQ(derived.clusters, expected.clusters);
}

TEST_F(ScriptEngineTest, ParagraphEndsAreItemsOfTheirOwn) {
    std::vector<ScriptItem> items;
    ASSERT_TRUE(engine.Itemize(u"ab\rcd", items));
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1].start, 2);
    EXPECT_EQ(items[2].start, 3);
}

TEST_F(ScriptEngineTest, BreakOpportunitiesAndWhiteSpace) {
    std::vector<uint8_t> attributes;
    engine.Break(u"ab cd-ef", attributes);
    ASSERT_EQ(attributes.size(), 8u);
    EXPECT_EQ(attributes[0], 0);
    EXPECT_EQ(attributes[2], kWhiteSpace);
    EXPECT_EQ(attributes[3], kSoftBreakBefore);
    EXPECT_EQ(attributes[6], kSoftBreakBefore);
    EXPECT_EQ(attributes[4], 0);
}

TEST_F(ScriptEngineTest, CharactersTheFontLacksAreShapedWithItsFallback) {
    // Liberation Serif has no Arabic: the run is shaped with the file that draws it.
    dc.SelectFont(MakeLogFont(u"Times New Roman", -16));
    const std::u16string text = u"\u0633\u0644\u0627\u0645";
    std::vector<ScriptItem> items;
    ASSERT_TRUE(engine.Itemize(text, items));
    ShapedRun run;
    ASSERT_EQ(engine.Shape(dc, text, 0, 4, items[0].analysis, run), ShapeResult::Ok);
    EXPECT_GT(run.face, 0);
    for (int g = 0; g < run.glyphCount; ++g) EXPECT_NE(run.glyphs[static_cast<size_t>(g)], 0u);
}

TEST_F(ScriptEngineTest, ATabShowsAsASpace) {
    const LOGFONTW font = MakeLogFont(u"Arial", -16);
    const auto glyphsOf = [&](std::u16string_view text) {
        std::vector<std::pair<uint32_t, int32_t>> glyphs;
        for (const auto& [item, run] : ShapeItems(text, font)) {
            for (size_t g = 0; g < static_cast<size_t>(run.glyphCount); ++g) {
                if (run.advances[g] != 0) glyphs.emplace_back(run.glyphs[g], run.advances[g]);
            }
        }
        return glyphs;
    };
    // Not the face's box for a missing glyph.
    EXPECT_EQ(glyphsOf(u"a\tb"), glyphsOf(u"a b"));
}

TEST_F(ScriptEngineTest, GlyphRunsAreDrawnThroughTheDeviceContext) {
    auto bitmap = std::make_shared<Bitmap>(100, 40);
    RasterDeviceContext raster(bitmap);
    raster.FillRect(RECT{0, 0, 100, 40}, Brush::Solid(0xFFFFFF));
    raster.SelectFont(MakeLogFont(u"Arial", -20));
    std::vector<ScriptItem> items;
    ASSERT_TRUE(engine.Itemize(u"Hi", items));
    ShapedRun run;
    ASSERT_EQ(engine.Shape(raster, u"Hi", 0, 2, items[0].analysis, run), ShapeResult::Ok);
    ASSERT_TRUE(ScriptTextOut(raster, 5, 5, run));
    int ink = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 100; ++x) ink += raster.GetPixel(x, y) == 0 ? 1 : 0;
    }
    EXPECT_GT(ink, 20);

    // Underline and strike-out come with the font: two more rows of ink across the run.
    auto lined = std::make_shared<Bitmap>(100, 40);
    RasterDeviceContext underlined(lined);
    underlined.FillRect(RECT{0, 0, 100, 40}, Brush::Solid(0xFFFFFF));
    LOGFONTW font = MakeLogFont(u"Arial", -20);
    font.lfUnderline = 1;
    font.lfStrikeOut = 1;
    underlined.SelectFont(font);
    ASSERT_TRUE(ScriptTextOut(underlined, 5, 5, run));
    auto fullRows = [](RasterDeviceContext& target, int from, int to) {
        int rows = 0;
        for (int y = 0; y < 40; ++y) {
            bool full = true;
            for (int x = from; x < to; ++x) full = full && target.GetPixel(x, y) == 0;
            rows += full ? 1 : 0;
        }
        return rows;
    };
    EXPECT_EQ(fullRows(raster, 5, 5 + run.width), 0);
    EXPECT_GE(fullRows(underlined, 5, 5 + run.width), 2);

    RecordingDeviceContext recording;
    ScriptFakeEngine fake(7);
    ShapedRun fakeRun;
    ASSERT_EQ(fake.Shape(recording, u"ab", 0, 2, items[0].analysis, fakeRun), ShapeResult::Ok);
    ScriptTextOut(recording, 1, 2, fakeRun);
    ASSERT_EQ(recording.Calls("GlyphRunOut").size(), 1u);
    EXPECT_EQ(recording.Calls("GlyphRunOut")[0], "GlyphRunOut(1,2,face 0,[97,98],[7,7])");
}

TEST(ScriptCodesTest, NumbersAreStableAndUnknownOnesAreUndefined) {
    EXPECT_EQ(ScriptCodes::FromTag(0x4C61746E), 1);                              // Latn
    EXPECT_EQ(ScriptCodes::Tag(ScriptCodes::FromTag(0x41726162)), 0x41726162u);  // Arab
    EXPECT_EQ(ScriptCodes::Tag(1000), 0u);
    EXPECT_FALSE(ScriptCodes::IsKnown(1000));
    EXPECT_EQ(ScriptCodes::FromTag(0x5858585A), ScriptCodes::kUndefined);
}

TEST(ScriptRunGeometryTest, VisualOrderReversesRunsByLevel) {
    struct Case {
        std::vector<int> levels;
        std::vector<int> order;
    } cases[] = {
        {{0, 0, 0}, {0, 1, 2}},
        {{0, 1, 1, 0}, {0, 2, 1, 3}},
        {{1, 2, 2, 1}, {3, 1, 2, 0}},
        {{0, 1, 2, 1, 0}, {0, 3, 2, 1, 4}},
    };
    for (const Case& c : cases) {
        std::vector<int> order(c.levels.size());
        ScriptRunGeometry::VisualOrder(c.levels.data(), static_cast<int>(c.levels.size()),
                                       order.data());
        EXPECT_EQ(order, c.order);
    }
}

}  // namespace
