/*
 * Hands out the installed notice service, or a console one built on first use; the pointer is not
 * owned, so an installed service must outlive its use here.
 */
#include "platform/NoticeService.h"

#include <cstdio>

#include "platform/Utf16.h"

namespace {

NoticeService* current = nullptr;

}  // namespace

void ConsoleNoticeService::Notice(const std::u16string& text) {
    std::fprintf(stderr, "%s\n", Utf16ToUtf8(text).c_str());
}

NoticeService::Answer ConsoleNoticeService::Ask(const std::u16string& text, bool) {
    Notice(text);
    return Answer::No;
}

NoticeService& Notices() {
    static ConsoleNoticeService fallback;
    return current ? *current : fallback;
}

void SetNoticeService(NoticeService* service) {
    current = service;
}
