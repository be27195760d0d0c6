#pragma once

#include <vector>

struct TeXCommand;
class TeXCommandTable;

// The parser's two tables, the dispatch table of the parse loop and the single-symbol commands,
// which the converter hands to the parse loop when it is made. The loop knows the constructs
// through them alone: each family of constructs registers its dispatch entries here, in its own
// test order, and the dispatch table joins them. A friend of the converter, so that the entries
// may name the private construct parsers.
struct TeXTables {
    static const TeXCommandTable& Dispatch();
    static const TeXCommandTable& Symbols();

    // What the parser answers by itself: ends of levels, spacing and style commands that are
    // skipped, characters typed and symbols inserted (TexPlainCommands.cpp).
    static std::vector<TeXCommand> PlainCommands();
    // Parentheses, angle brackets and braces (TexGroups.cpp).
    static std::vector<TeXCommand> GroupCommands();
    // Matrices, systems and lines (TexEnvironments.cpp).
    static std::vector<TeXCommand> EnvironmentCommands();
    // Named functions, logarithms, limits and operator names (TexFunctions.cpp).
    static std::vector<TeXCommand> FunctionCommands();
    // Delimiters, accents, arrows and annotations (TexDelimiters.cpp).
    static std::vector<TeXCommand> DelimiterCommands();
    // Fractions, binomials, roots, scripts, primes and the degree sign (TexFractions.cpp).
    static std::vector<TeXCommand> FractionCommands();
    // Integrals, sums and big operators (TexBigOperators.cpp).
    static std::vector<TeXCommand> BigOperatorCommands();
};
