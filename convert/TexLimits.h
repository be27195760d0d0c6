#pragma once

#include <cstdint>

// Bounds on the TeX formula parser, kept in one place. Within them every text, however crafted,
// is parsed in time linear in its length and in bounded stack.
namespace TeXLimits {

// The longest formula text taken: far beyond any formula a document holds.
constexpr int32_t kMaxTextLength = 1 << 19;

// How deeply parses may nest (groups, arguments, operands): far beyond any formula a person
// writes, and as deep as the formula tree may grow anyway.
constexpr int kMaxNesting = 100;

// The work one pass may do, per character of its text and in all: each turn of the dispatch and
// each character a group scan or a copy passes costs one unit.
constexpr int64_t kWorkPerCharacter = 64;
constexpr int64_t kBaseWork = 4096;

}  // namespace TeXLimits
