/*
 * Joins everything a reading left out into one sentence and shows it as a single notice: "a" and
 * "b" end as "a, b.".
 */
#include "shell/window/ReadOmissionsNotice.h"

#include "platform/NoticeService.h"

namespace {

constexpr char16_t kLeftOutMessage[] = u"Not read, and left out of the document: ";

}  // namespace

void NoticeReadOmissions(const std::vector<std::u16string>& omissions) {
    if (omissions.empty()) return;
    std::u16string text = kLeftOutMessage;
    for (size_t i = 0; i < omissions.size(); ++i) {
        if (i > 0) text += u", ";
        text += omissions[i];
    }
    Notices().Notice(text + u".");
}
