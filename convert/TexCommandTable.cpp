#include <utility>

#include "convert/TexCommand.h"

TeXCommandTable::TeXCommandTable(std::vector<TeXCommand> commands)
    : commands_(std::move(commands)) {
    for (uint32_t i = 0; i < commands_.size(); ++i)
        byLead_[LeadOf(commands_[i].keyword)].push_back(i);
}

uint32_t TeXCommandTable::LeadOf(std::u16string_view text) {
    if (text.empty()) return 0;
    if (text[0] == u'\\' && text.size() > 1) return 0x10000u | text[1];
    return text[0];
}

const TeXCommand* TeXCommandTable::Find(std::u16string_view text, int32_t position) const {
    if (position < 0 || static_cast<size_t>(position) >= text.size()) return nullptr;
    const std::u16string_view rest = text.substr(static_cast<size_t>(position));
    const auto entries = byLead_.find(LeadOf(rest));
    if (entries == byLead_.end()) return nullptr;
    for (uint32_t i : entries->second) {
        if (rest.starts_with(commands_[i].keyword)) return &commands_[i];
    }
    return nullptr;
}
