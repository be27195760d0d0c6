#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shell/app/EditorApp.h"
#include "shell/config/AppEnvironment.h"
#include "support/ScratchFolder.h"
#include "support/StartupFakes.h"

namespace shelltest {

// An application whose program file lies in programFolder, with its state, temporary files and
// install key in a scratch folder, and fakes for the language files, the window and the notices.
struct AppFixture {
    static constexpr char kRecordName[] = "Z_E_M_E_D_I_0_1_0_0";

    explicit AppFixture(const std::string& programFolder = "/opt/velmora/");

    bool Start(const std::vector<std::string>& args, const LocalTime& now);
    std::string RecordPath() const { return keyFolder + kRecordName; }
    // The install key's text, or nothing when there is no readable record.
    std::optional<std::string> RecordText() const;

    ScratchFolder scratch;
    std::string keyFolder = scratch / "config/velmora/";
    AppEnvironment environment;
    FakeLanguage language;
    FakeWindow window;
    RecordedNotices notices;
    RandomSource random{1};
    EditorApp app;
};

}  // namespace shelltest
