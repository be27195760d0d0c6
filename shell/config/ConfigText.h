#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The byte forms of a configuration document's text. UTF-16LE documents carry the byte-order
// mark FF FE; the 8-bit form ("ANSI") is UTF-8, and a document that is not valid UTF-8 is read
// as Windows-1252 and written back in the form it was read in.
enum class AnsiForm { kUtf8, kWindows1252 };

// Little-endian units; U+FEFF anywhere reads as a space, so a leading byte-order mark is a blank.
// Fails on an odd byte count (a cut file).
std::optional<std::u16string> DecodeUtf16Le(const std::vector<uint8_t>& bytes);

struct AnsiText {
    std::u16string text;
    AnsiForm form;
};
// UTF-8 when the bytes are valid UTF-8 (a UTF-8 byte-order mark reads as a space), else
// Windows-1252.
AnsiText DecodeAnsi(const std::vector<uint8_t>& bytes);

// FF FE and the units.
std::vector<uint8_t> EncodeUtf16Le(std::u16string_view text);
// Characters that Windows-1252 lacks become '?'. Windows-1252 bytes that would read as UTF-8
// are preceded by a comment line that keeps them Windows-1252.
std::vector<uint8_t> EncodeAnsi(std::u16string_view text, AnsiForm form);
