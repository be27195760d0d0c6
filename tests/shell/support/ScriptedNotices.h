#pragma once

#include <string>
#include <vector>

#include "platform/NoticeService.h"

namespace shelltest {

// Notices recorded and questions answered as told, installed for the life of the object.
class ScriptedNotices : public NoticeService {
public:
    explicit ScriptedNotices(Answer answer) : answer(answer) { SetNoticeService(this); }
    ~ScriptedNotices() override { SetNoticeService(nullptr); }

    void Notice(const std::u16string& text) override { notices.push_back(text); }
    Answer Ask(const std::u16string& text, bool cancelOffered) override {
        questions.push_back(text);
        withCancel = cancelOffered;
        return answer;
    }

    Answer answer;
    std::vector<std::u16string> notices;
    std::vector<std::u16string> questions;
    bool withCancel = false;
};

}  // namespace shelltest
