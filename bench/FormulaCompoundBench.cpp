/*
 * Times compound formula elements in three ways: measured and drawn into a bitmap, measured alone
 * as a long row of scripts, and written to a record and read back. The formulas are built by
 * replaying an editor's input, characters, insert requests and caret moves, so the structure
 * depends on where the caret stands after each step. Building is done before the timed loops,
 * which reuse the same row.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/FormulaBenchDraw.h"
#include "bench/FormulaBenchFonts.h"
#include "formula/glyphs/FormulaFontSet.h"
#include "formula/interface/ElementType.h"
#include "formula/interface/MEObjectParameter.h"
#include "formula/record/ElementRecord.h"
#include "formula/row/MESequence.h"
#include "platform/GdiTypes.h"
#include "platform/LogFont.h"
#include "platform/MemoryStream.h"
#include "platform/RasterDeviceContext.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace {

constexpr int kVersion = 14;

void Type(MESequence& root, std::u16string_view text) {
    for (char16_t c : text) root.TypeChar(c, 0, nullptr);
}

// A kind of 0 means none was given and leaves the request's own default in place.
void Request(MESequence& root, int type, uint16_t kind = 0) {
    MEObjectParameter request(type);
    if (kind != 0) request.Kind = kind;
    root.Insert(request);
}

void Right(MESequence& root, int times) {
    for (int i = 0; i < times; ++i) root.MoveRight(false);
}

// A row of groups, each a fraction with a power and a square root inside stretched
// parentheses, then glyph brackets, an absolute value and a power with index: every compound
// class, and the probe formula of the brackets measured at every pass.
std::unique_ptr<MESequence> CompoundRow(int groups) {
    auto root = std::make_unique<MESequence>(nullptr);
    for (int i = 0; i < groups; ++i) {
        Request(*root, ElementType::kBrackets, 0x30);
        Request(*root, ElementType::kFraction);
        // The ^ opens a power and takes the caret into it. Without the step right that follows,
        // "+1" would join the exponent instead of giving the numerator x^2+1.
        Type(*root, u"x^2");
        Right(*root, 1);
        Type(*root, u"+1");
        root->MoveDown(false);
        Request(*root, ElementType::kRoot);
        Type(*root, u"y");
        // Three steps leave the square root, the fraction and the parentheses in turn; with fewer,
        // the next brackets would be inserted inside this group.
        Right(*root, 3);
        Request(*root, ElementType::kBrackets, 0x32);
        Type(*root, u"a");
        Right(*root, 1);
        Request(*root, ElementType::kAbs);
        Type(*root, u"z");
        Right(*root, 1);
        Type(*root, u"b");
        Request(*root, ElementType::kPowerIndex);
        Type(*root, u"2");
        root->MoveDown(false);
        Type(*root, u"j");
        Right(*root, 1);
        Request(*root, ElementType::kNRoot);
        Type(*root, u"t");
        Right(*root, 1);
        Type(*root, u"+");
    }
    return root;
}

void BM_MeasureDrawCompounds(benchmark::State& state) {
    auto row = CompoundRow(static_cast<int>(state.range(0)));
    FormulaFontSet fonts = BenchFormulaFonts();
    // BitmapFor measures the row once to find its size, so that first measurement stays outside
    // the timing.
    RasterDeviceContext dc(BitmapFor(*row, fonts));
    for (auto _ : state) MeasurePlaceDraw(*row, dc, fonts);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MeasureDrawCompounds)->Arg(100)->Unit(benchmark::kMillisecond);

// Each script measures against the element before it in its row.
void BM_MeasureScriptRow(benchmark::State& state) {
    auto row = std::make_unique<MESequence>(nullptr);
    for (int i = 0; i < state.range(0); ++i) {
        Type(*row, u"x^2");
        // Brings the caret back to the row. Otherwise the next x would be typed into the power,
        // and the scripts would nest in each other instead of standing side by side.
        Right(*row, 1);
    }
    RasterDeviceContext dc;
    FormulaFontSet fonts = BenchFormulaFonts();
    for (auto _ : state) {
        fonts.SelectInto(dc);
        row->Measure(dc, fonts, nullptr);
        fonts.Restore();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MeasureScriptRow)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_SaveLoadCompounds(benchmark::State& state) {
    auto row = CompoundRow(static_cast<int>(state.range(0)));
    int64_t bytes = 0;
    for (auto _ : state) {
        MemoryStream out;
        RecordWriter writer(out);
        // Saving and reading must be given the same version and the same last flag, since both
        // decide how the record is read.
        row->Save(writer, kVersion, false);
        MemoryStream in(out.TakeData());
        // Counts the record once per iteration although it is both written and read, so the
        // reported rate is for the round trip.
        bytes += in.Length();
        RecordReader reader(in);
        // A new row for each pass keeps loaded elements from piling up; freeing it is part of the
        // measured time.
        MESequence again(nullptr);
        if (!ElementRecord::ReadRow(reader, again, kVersion, false)) {
            state.SkipWithError("the record did not load");
            break;
        }
        benchmark::DoNotOptimize(again.GetCount());
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_SaveLoadCompounds)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
