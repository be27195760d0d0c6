#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/NoticeService.h"
#include "shell/app/MainWindowStarter.h"
#include "shell/language/LanguageLoader.h"

namespace shelltest {

// Language files that load or fail as told, with a few UI texts.
class FakeLanguage : public LanguageLoader {
public:
    int loadResult = 1;
    int loads = 0;
    int unloads = 0;
    std::map<std::u16string, std::u16string, std::less<>> texts;

    int Load() override {
        ++loads;
        return loadResult;
    }
    void Unload() override { ++unloads; }
    int IsRTLVersion() const override { return 0; }
    std::u16string GetLanguageName() const override { return u"english usa"; }
    std::u16string GetString(std::u16string_view key) const override {
        const auto found = texts.find(key);
        return found == texts.end() ? std::u16string() : found->second;
    }
};

// A main window that records what start-up asked of it.
class FakeWindow : public MainWindowStarter {
public:
    bool createResult = true;
    int openResult = 0;
    std::vector<std::string> calls;

    bool CreateMainWindow() override;
    int OpenFile(const std::u16string& path, const std::u16string& displayName) override;
    void NewDocument() override { calls.push_back("new"); }
    void ShowMainWindow() override { calls.push_back("show"); }
};

// Notices recorded instead of shown, installed for the life of the object.
class RecordedNotices : public NoticeService {
public:
    RecordedNotices() { SetNoticeService(this); }
    ~RecordedNotices() override { SetNoticeService(nullptr); }

    std::vector<std::u16string> notices;

    void Notice(const std::u16string& text) override { notices.push_back(text); }
    Answer Ask(const std::u16string& text, bool) override {
        notices.push_back(text);
        return Answer::No;
    }
};

}  // namespace shelltest
