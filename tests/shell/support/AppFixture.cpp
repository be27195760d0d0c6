/*
 * Builds an application over a scratch folder and fakes, starts it from a parsed command line and
 * reads back its key record.
 */
#include "support/AppFixture.h"

#include "shell/config/MemCVFile.h"

namespace shelltest {

// programFolder is joined as it stands, so it must end in a slash: "/opt/velmora/" gives
// "/opt/velmora/velmora".
AppFixture::AppFixture(const std::string& programFolder)
    : environment({programFolder + "velmora", scratch / "state", scratch / "tmp",
                   FixedFileVersion::Of(0, 1, 0, 0)}),
      app(environment, language, random, keyFolder) {
    language.texts[u"SessionNameRefused"] = u"name refused";
}

bool AppFixture::Start(const std::vector<std::string>& args, const LocalTime& now) {
    return app.InitInstance(ParseCommandLine(args, IsExistingFile), window, now);
}

std::optional<std::string> AppFixture::RecordText() const {
    const auto text = MemCVFile::ReadRecord(ReadBytes(RecordPath()));
    if (!text) return std::nullopt;
    return std::string(text->begin(), text->end());
}

}  // namespace shelltest
