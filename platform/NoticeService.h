#pragma once

#include <string>

// Message boxes and questions that the model raises go through this service: the shell shows
// them with Qt, tests record them. The model never calls a widget itself.
class NoticeService {
public:
    enum class Answer { Yes, No, Cancel };

    virtual ~NoticeService() = default;
    virtual void Notice(const std::u16string& text) = 0;
    virtual Answer Ask(const std::u16string& text, bool withCancel) = 0;
};

// Without a shell: notices go to standard error, questions answer No.
class ConsoleNoticeService : public NoticeService {
public:
    void Notice(const std::u16string& text) override;
    Answer Ask(const std::u16string& text, bool withCancel) override;
};

// The service in use; never null. Installing null puts the default back.
NoticeService& Notices();
void SetNoticeService(NoticeService* service);
