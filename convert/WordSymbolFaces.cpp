/*
 * Finds the face and code a symbol is shown from, and turns text typed in such faces back into
 * Unicode. The forward lookups search one of two constant tables and return a pointer into it, or
 * null. The way back asks FontResolver for a face's code mapping, except for Euclid Extra, whose
 * few codes are read backwards from the first table.
 */
#include "convert/WordSymbolFaces.h"

#include <algorithm>
#include <iterator>

#include "platform/FontResolver.h"
#include "platform/SymbolEncoding.h"
#include "platform/Utf16.h"

namespace WordSymbolFaces {

namespace {

constexpr char16_t kEuclidExtra[] = u"Euclid Extra";

// Find scans from the start, so the order of rows carries no meaning. The Euclid Extra rows are
// also searched by code, so a code may appear only once among them.
constexpr Recoding kFaceByCodeRecodings[] = {
    {u'\u2190', 172, kSymbol}, {u'\u2192', 174, kSymbol},      {u'\u2194', 171, kSymbol},
    {u'\u21D0', 220, kSymbol}, {u'\u21D2', 222, kSymbol},      {u'\u21D4', 219, kSymbol},
    {u'\u2200', 34, kSymbol},  {u'\u2202', 182, kSymbol},      {u'\u2203', 36, kSymbol},
    {u'\u2205', 198, kSymbol}, {u'\u2206', 86, kEuclidExtra},  {u'\u2207', 209, kSymbol},
    {u'\u2208', 206, kSymbol}, {u'\u2209', 207, kSymbol},      {u'\u220B', 201, kSymbol},
    {u'\u2217', 42, kSymbol},  {u'\u2218', 111, kEuclidExtra}, {u'\u221E', 165, kSymbol},
    {u'\u2220', 208, kSymbol}, {u'\u2225', 80, kEuclidExtra},  {u'\u2227', 217, kSymbol},
    {u'\u2228', 218, kSymbol}, {u'\u2229', 199, kSymbol},      {u'\u222A', 200, kSymbol},
    {u'\u2248', 187, kSymbol}, {u'\u2261', 186, kSymbol},      {u'\u2282', 204, kSymbol},
    {u'\u2283', 201, kSymbol}, {u'\u2284', 203, kSymbol},      {u'\u2286', 205, kSymbol},
    {u'\u2287', 202, kSymbol}, {u'\u2295', 197, kSymbol},      {u'\u2297', 196, kSymbol},
    {u'\u2309', 249, kSymbol},
};

constexpr Recoding kPlainRecodings[] = {
    {u'\u2260', 185, kSymbol},
    {u'\u2264', 163, kSymbol},
    {u'\u2265', 179, kSymbol},
};

template <size_t N>
const Recoding* Find(const Recoding (&table)[N], char16_t unicode) {
    const auto found = std::find_if(std::begin(table), std::end(table),
                                    [unicode](const Recoding& r) { return r.unicode == unicode; });
    // Points into a constant table, so the result stays valid and is not to be freed.
    return found == std::end(table) ? nullptr : found;
}

// The character a code of "Euclid Extra" stands for, which no installed face stands in for;
// the code itself where the export types no symbol at it.
char16_t EuclidExtraCharacter(char16_t code) {
    for (const Recoding& r : kFaceByCodeRecodings) {
        // The face must match too, or code 34, a Symbol row, would turn into U+2200 here.
        // Comparing through string_view compares the text of the names, not their addresses.
        if (r.code == code && std::u16string_view(r.face) == kEuclidExtra) return r.unicode;
    }
    return code;
}

CodeMapping MappingOf(std::u16string_view face) {
    CodeMapping mapping = CodeMapping::None;
    // Only the mapping is wanted, so the returned family is dropped.
    FontResolver::SubstituteFamily(std::u16string(face), &mapping);
    return mapping;
}

}  // namespace

const Recoding* FaceByCodeRecoding(char16_t unicode) {
    return Find(kFaceByCodeRecodings, unicode);
}

const Recoding* PlainRecoding(char16_t unicode) {
    return Find(kPlainRecodings, unicode);
}

bool HoldsOwnCodes(std::u16string_view face) {
    // Euclid Extra is settled by its exact name, without asking the resolver.
    return face == kEuclidExtra || MappingOf(face) != CodeMapping::None;
}

std::u16string UnicodeText(std::u16string_view face, std::u16string_view text) {
    const bool euclidExtra = face == kEuclidExtra;
    const CodeMapping mapping = MappingOf(face);
    std::u16string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        // Each UTF-16 unit is looked up as a code by itself. In Euclid Extra "Vx", V is code 86
        // and becomes U+2206, while x has no row and stays x.
        AppendCodePoint(out, euclidExtra ? EuclidExtraCharacter(c) : MapCode(mapping, c));
    }
    return out;
}

}  // namespace WordSymbolFaces
