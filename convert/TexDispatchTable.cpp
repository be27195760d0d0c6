#include <initializer_list>
#include <vector>

#include "convert/TexCommand.h"

// The dispatch table of the parse loop: the entries every family of constructs registers, joined.
// Within a family a keyword comes before every shorter keyword that begins it; across families no
// keyword begins another that it could be taken for, so the order of the families is free.

namespace {

std::vector<TeXCommand> Join(std::initializer_list<std::vector<TeXCommand>> families) {
    std::vector<TeXCommand> commands;
    for (const std::vector<TeXCommand>& family : families)
        commands.insert(commands.end(), family.begin(), family.end());
    return commands;
}

}  // namespace

const TeXCommandTable& TeXTables::Dispatch() {
    static const TeXCommandTable table(Join({
        EnvironmentCommands(),
        PlainCommands(),
        FunctionCommands(),
        DelimiterCommands(),
        GroupCommands(),
        FractionCommands(),
        BigOperatorCommands(),
    }));
    return table;
}
