#pragma once

#include <memory>
#include <vector>

#include "document/flow/Text.h"
#include "document/record/RecordFault.h"

class RecordReader;
class RecordWriter;

// The layout cache of a paragraph block's record: its lines, and its run list framed line by
// line, so that a reader can show a document without laying it out again.
namespace Editor {

struct TextLayoutCache {
    // Each line's first run points into runs.
    std::vector<Text::TLineInfo> lines;
    std::unique_ptr<Text::TRunInfo> runs;
};

// Whether lines and runs describe these symbols as a layout pass leaves them: line ends rise
// to the symbol count with sane geometry, no line running over a paragraph end; the runs cover the
// symbols with lengths of at least one, an object placeholder or a paragraph end always alone in
// its run; every line that holds symbols begins at its first run, and only a closing line holds
// none and has no run.
bool IsConsistentLayoutCache(const SymbolBuffer& symbols, const std::vector<Text::TLineInfo>& lines,
                             const Text::TRunInfo* runs);

// The line count and lines, then (with lines) the runs: 'R' and a run, 0xFF between the last
// run of one line and the first of the next, 0x00 at the end. An end byte follows also when
// there is no line. A cache that is not consistent is written as no lines.
bool WriteLayoutCache(RecordWriter& writer, const SymbolBuffer& symbols,
                      const std::vector<Text::TLineInfo>& lines, const Text::TRunInfo* runs);

// Reads the framing; kShortRecord or kBadLayoutCache when the framing breaks. Whether the cache
// describes the block is for IsConsistentLayoutCache to say.
RecordFault ReadLayoutCache(RecordReader& reader, TextLayoutCache* cache);

}  // namespace Editor
