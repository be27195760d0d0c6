#include <cstddef>
#include <cstdint>

#include "formula/glyphs/FormulaFontSet.h"
#include "formula/row/MESymbol.h"
#include "platform/LogFont.h"
#include "platform/MemoryStream.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"
#include "platform/RecordingDeviceContext.h"

namespace {

// Measures, places, draws and writes back a symbol, so that stored values reach the arithmetic.
void Exercise(MESymbol& symbol, FormulaFontSet& fonts, bool layout) {
    RecordingDeviceContext dc;
    fonts.SelectInto(dc);
    symbol.Measure(dc, fonts, nullptr);
    symbol.SetPosition(symbol.GetX(), symbol.GetY());
    symbol.Draw(dc, fonts, true, false);
    fonts.Restore();
    symbol.ComputeHash();
    MemoryStream out;
    RecordWriter writer(out);
    symbol.Save(writer, 14, layout);
}

}  // namespace

// The first byte picks the record: bit 1 clear reads a font set (bit 0: as a formula's pair)
// and measures a letter with it; bit 1 set reads a symbol record from its tag (bit 0: with
// layout). The rest of the input is the record.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const bool flag = data[0] & 1;
    const bool symbolRecord = data[0] & 2;
    MemoryStream stream(data + 1, size - 1);
    RecordReader reader(stream);
    FormulaFontSet fonts;
    fonts.SetPair(MakeLogFont(u"Times New Roman", -16),
                  MakeLogFont(u"Times New Roman", -16, FW_NORMAL, true));
    MESymbol symbol(nullptr);
    if (!symbolRecord) {
        FormulaFontSet read;
        if (read.Read(reader,
                      flag ? FormulaFontSet::Entries::Pair : FormulaFontSet::Entries::Any) &&
            read.Count() >= 2) {
            fonts = read;
        }
        symbol.SetCode(u'x');
        for (int style : {0, 2, 6, 9, 10}) {
            symbol.SetStyle(style);
            Exercise(symbol, fonts, flag);
        }
        symbol.SetCode(0x222B);
        Exercise(symbol, fonts, flag);
    } else if (reader.U8() == MESymbol::kRecordTag && symbol.Load(reader, 14, flag)) {
        Exercise(symbol, fonts, flag);
    }
    return 0;
}
