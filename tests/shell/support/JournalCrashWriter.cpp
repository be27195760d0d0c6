// A session that makes scripted edits with its journal on disk, as an editor does, and reports
// each finished edit on standard output as a 32-bit number. When the edits are done it waits to
// be killed, so that it never ends cleanly (a clean end would delete the journal).
//
//   journal_crash_writer <state folder> <seed> <edits>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/ScriptFakeEngine.h"
#include "shell/AppEnvironment.h"
#include "shell/ProtocolFile.h"
#include "support/ScriptedSession.h"

int main(int argc, char** argv) {
    if (argc != 4) return 1;
    const std::string state = argv[1];
    const auto seed = static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10));
    const int edits = std::atoi(argv[3]);
    ScriptFakeEngine engine;
    ScriptEngineScope scope(engine);
    AppEnvironment environment({argv[0], state, state + "tmp", FixedFileVersion::Of(0, 1, 0, 0)},
                               std::make_unique<ProtocolFile>());
    environment.SetSessionName(u"_crashed");
    if (!environment.RestartJournal(u"")) return 2;
    shelltest::ScriptedSession session(seed, &environment);
    for (int32_t done = 1; done <= edits; ++done) {
        session.Edit();
        if (session.JournalFailed()) return 3;
        // Written once the edit's records are on disk.
        if (write(STDOUT_FILENO, &done, sizeof done) != sizeof done) return 4;
    }
    for (;;) pause();
}
