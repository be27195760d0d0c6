// A session that makes scripted edits with its journal on disk, as an editor does, and reports
// on standard output as 32-bit numbers first 0, once its journal is held, then each finished
// edit. When the edits are done it waits to be killed, so that it never ends cleanly (a clean
// end would delete the journal). A session name is claimed as the editor claims one given with
// "/a"; the session ends with status 5 when another session holds it.
//
//   journal_crash_writer <state folder> <seed> <edits> [<session name> [<document>]]

// The document names the file the journal starts from, as an editor that opened it has.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/ScriptFakeEngine.h"
#include "platform/Utf16.h"
#include "shell/config/AppEnvironment.h"
#include "shell/journal/ProtocolFile.h"
#include "support/ScriptedSession.h"

int main(int argc, char** argv) {
    if (argc < 4 || argc > 6) return 1;
    const std::string state = argv[1];
    const auto seed = static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10));
    const int edits = std::atoi(argv[3]);
    ScriptFakeEngine engine;
    ScriptEngineScope scope(engine);
    AppEnvironment environment({argv[0], state, state + "tmp", FixedFileVersion::Of(0, 1, 0, 0)},
                               std::make_unique<ProtocolFile>());
    const std::u16string name = argc >= 5 ? Utf8ToUtf16(argv[4]) : u"_crashed";
    const std::u16string document = argc == 6 ? Utf8ToUtf16(argv[5]) : u"";
    if (environment.ClaimJournalName(name, false) == NameClaim::kTaken) return 5;
    environment.SetSessionName(name);
    if (!environment.RestartJournal(document)) return 2;
    const int32_t ready = 0;
    if (write(STDOUT_FILENO, &ready, sizeof ready) != sizeof ready) return 4;
    shelltest::ScriptedSession session(seed, &environment);
    for (int32_t done = 1; done <= edits; ++done) {
        session.Edit();
        if (session.JournalFailed()) return 3;
        // Written once the edit's records are on disk.
        if (write(STDOUT_FILENO, &done, sizeof done) != sizeof done) return 4;
    }
    for (;;) pause();
}
