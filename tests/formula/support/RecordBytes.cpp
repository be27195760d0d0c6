/*
 * Turns elements into record bytes and back through in-memory streams, and builds the hex text
 * that tests compare those bytes with. Saved and Loaded are the two directions; the prefix check
 * runs Loaded repeatedly, and Row is Saved written as hex.
 */
#include "support/RecordBytes.h"

#include <gtest/gtest.h>

#include "formula/glyphs/FormulaFontSet.h"
#include "formula/record/ElementRecord.h"
#include "formula/row/MESequence.h"
#include "platform/MemoryStream.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"
#include "support/Bytes.h"
#include "support/KeyScript.h"
#include "support/SymbolFixture.h"

namespace formulatest {

Bytes Saved(const MEObject& element, bool layout, int version) {
    MemoryStream stream;
    RecordWriter writer(stream);
    // A failed save does not stop here: the bytes written so far are still returned.
    EXPECT_TRUE(element.Save(writer, version, layout));
    return stream.TakeData();
}

LoadResult Loaded(const Bytes& bytes, bool layout, MESequence& parent, int version) {
    MemoryStream stream(bytes);
    RecordReader reader(stream);
    auto element = ElementRecord::ReadElement(reader, &parent, version, layout);
    // Worked out before the element is moved into the result; leftover input counts as failure.
    const bool ok = element != nullptr && reader.Ok() && reader.Remaining() == 0;
    return {std::move(element), ok};
}

bool AnyPrefixLoads(const Bytes& bytes, bool layout) {
    // Starts at the empty input and stops one byte short of the whole record.
    for (size_t n = 0; n < bytes.size(); ++n) {
        // A fresh parent for each length, so no attempt sees the state of another.
        MESequence parent(nullptr);
        if (Loaded(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n)), layout,
                   parent)
                .ok) {
            return true;
        }
    }
    return false;
}

Typed::Typed(std::string_view keys) {
    PlayKeys(root, keys, nullptr);
    SymbolFixture f;
    root.SetColor(RGB(10, 20, 30));
    root.Measure(f.dc, f.fonts, nullptr);
    root.SetPosition(3, 4);
}

std::string Base(const MEObject& e) {
    std::string hex;
    // The order is that of the record's fields and must stay so.
    AppendI32(hex, {e.GetX(), e.GetY(), e.GetWidth(), e.GetAscent(), e.GetDescent(), e.GetCaret(),
                    e.GetHitWidth(), static_cast<int32_t>(e.GetColor())});
    return hex;
}

std::string Fonts(const FormulaFontSet& fonts) {
    MemoryStream stream;
    RecordWriter writer(stream);
    fonts.Write(writer);
    return " " + ToHex(stream.TakeData());
}

std::string Row(const MESequence& row, bool layout) {
    return " " + ToHex(Saved(row, layout));
}

}  // namespace formulatest
