#include <cstddef>
#include <cstdint>

#include "platform/MemoryStream.h"
#include "platform/RecordReader.h"

// Reads a little record language from the input itself: each opcode byte says what to read
// next, so the fuzzer explores every reader call in every order, over truncated data.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t program = data[0];
    MemoryStream stream(data + 1, size - 1);
    RecordReader reader(stream);
    for (int step = 0; step < 64 && reader.Ok(); ++step) {
        switch ((program + step * 7) % 8) {
            case 0: reader.U8(); break;
            case 1: reader.I16(); break;
            case 2: reader.I32(); break;
            case 3: reader.F64(); break;
            case 4: reader.LogFont(); break;
            case 5: reader.String16(reader.Count(2, 1 << 20)); break;
            case 6: reader.Bytes(reader.Count(1, 1 << 20)); break;
            case 7: reader.U64(); break;
        }
    }
    return 0;
}
