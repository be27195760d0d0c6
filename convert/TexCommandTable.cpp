/*
 * Flattens rows of keywords into single commands and finds the one that begins the text at a
 * position. The constructor groups command indices by lead, and a lookup derives the same lead
 * from the text, so it tests one group instead of the whole table.
 */
#include <utility>

#include "convert/TexCommand.h"
#include "convert/TexTextOps.h"

TeXCommandTable::TeXCommandTable(std::vector<TeXCommand> commands)
    : commands_(std::move(commands)) {
    for (uint32_t i = 0; i < commands_.size(); ++i) {
        // Indices go in ascending, so each group keeps table order and the earlier entry wins.
        byLead_[LeadOf(commands_[i].keyword)].push_back(i);
        endsInWord_.push_back(TeXEndsInControlWord(commands_[i].keyword));
    }
}

uint32_t TeXCommandTable::LeadOf(std::u16string_view text) {
    if (text.empty()) return 0;
    // The added bit lies above the char16_t range: "\sum" gives 0x10073, while a plain "s" gives
    // 0x73.
    if (text[0] == u'\\' && text.size() > 1) return 0x10000u | text[1];
    return text[0];
}

const TeXCommand* TeXCommandTable::Find(std::u16string_view text, int32_t position) const {
    if (position < 0 || static_cast<size_t>(position) >= text.size()) return nullptr;
    const std::u16string_view rest = text.substr(static_cast<size_t>(position));
    const auto entries = byLead_.find(LeadOf(rest));
    if (entries == byLead_.end()) return nullptr;
    for (uint32_t i : entries->second) {
        const std::u16string_view keyword = commands_[i].keyword;
        if (!rest.starts_with(keyword)) continue;
        // A control word is the backslash and every letter after it: "\neg" is no "\ne".
        if (endsInWord_[i] && keyword.size() < rest.size() && IsTeXLetter(rest[keyword.size()]))
            continue;
        // Points into the table's own vector, so it must not outlive the table.
        return &commands_[i];
    }
    return nullptr;
}

std::vector<TeXCommand> TeXCommandsOf(std::initializer_list<TeXCommandRow> rows) {
    std::vector<TeXCommand> commands;
    for (const TeXCommandRow& row : rows) {
        size_t i = 0;
        for (std::u16string_view keyword : row.keywords) {
            int code = 0;
            // For "\prod", "\cap", "\cup" with {0, 0x30, 0x10}, "\cup" gets 0x10; a count that is
            // neither equal nor one leaves 0.
            if (row.codes.size() == row.keywords.size())
                code = row.codes.begin()[i];
            else if (row.codes.size() == 1)
                code = *row.codes.begin();
            commands.push_back({keyword, row.action, code, row.blank, row.endsLevel});
            ++i;
        }
    }
    return commands;
}
