/*
 * Writes and reads the parts that element records have in common and checks what is read. Faults
 * are put into the reader's state, so a caller can read several values and test the reader once.
 */
#include "formula/record/ElementRecord.h"

#include <cstdlib>

#include "formula/interface/MEObject.h"
#include "formula/record/ElementFactory.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace ElementRecord {

namespace {

constexpr int kBaseFieldBytes = 8 * 4;
constexpr int kPlainSymbolBytes = 3;

}  // namespace

int MinRecordBytes(bool layout) {
    // With layout this is 1 + 32 = 33 bytes, otherwise 3.
    return layout ? 1 + kBaseFieldBytes : kPlainSymbolBytes;
}

bool WriteOpening(RecordWriter& writer, const MEObject& element, uint8_t tag, int version,
                  bool layout) {
    writer.U8(tag);
    return element.SaveBase(writer, version, layout);
}

std::unique_ptr<MEObject> ReadElement(RecordReader& reader, MEObject* parent, int version,
                                      bool layout) {
    const uint8_t tag = reader.U8();
    if (!reader.Ok()) return nullptr;
    std::unique_ptr<MEObject> element = ElementFactory::Instance().MakeByTag(tag, parent);
    if (!element || !element->Load(reader, version, layout)) {
        // An unknown tag was itself read without error, so the reader has to be failed by hand.
        reader.Fail();
        return nullptr;
    }
    return element;
}

int ReadCoordinate(RecordReader& reader) {
    const int v = reader.I32();
    // Widened first, because the absolute value of -2147483648 does not fit an int.
    if (std::abs(static_cast<long long>(v)) > MEObject::kMaxCoordinate) reader.Fail();
    return v;
}

bool CheckPartCaret(RecordReader& reader, const MEObject& element, int lastPart) {
    const int caret = element.GetCaret();
    if (caret < 0 || caret > lastPart) reader.Fail();
    return reader.Ok();
}

}  // namespace ElementRecord
