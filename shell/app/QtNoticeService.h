#pragma once

#include <QString>

#include "platform/NoticeService.h"

// Notices and questions as Qt message boxes under the program's title. A call from a worker
// thread is shown by the GUI thread, and the worker waits for the answer.
class QtNoticeService : public NoticeService {
public:
    explicit QtNoticeService(QString title) : title_(std::move(title)) {}

    void Notice(const std::u16string& text) override;
    Answer Ask(const std::u16string& text, bool withCancel) override;

private:
    QString title_;
};
