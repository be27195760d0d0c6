#include "platform/NoticeService.h"
#include "shell/app/MainWnd.h"
#include "shell/config/AppEnvironment.h"
#include "shell/journal/LeftoverPictures.h"
#include "shell/journal/RestoreOffer.h"
#include "shell/language/LanguageLoader.h"
#include "shell/window/EditingSession.h"

// What sessions that did not end left behind: their pictures are removed at start-up, their
// journal is offered for restoring.

namespace {

constexpr char16_t kLoadingError[] = u"Loading error";

}  // namespace

void MainWnd::DeleteLeftoverTempImages() {
    ::DeleteLeftoverTempImages(environment_.GetTempFolder());
}

void MainWnd::OfferRestore() {
    const std::u16string journal =
        FindJournalToOffer(environment_.GetTempFolder(), environment_.GetJournalPath());
    if (journal.empty()) return;
    restoreJournalPath_ = journal;
    const int answer = questions_->AskYesNoLater(strings_.GetString(u"ZEMEditor"),
                                                 strings_.GetString(u"RestoreDialogQuestion"));
    if (answer == kDialogYes) {
        std::u16string document;
        // The journal stays when its document cannot be opened, to be offered again.
        if (!session_->StartReplay(restoreJournalPath_, &document, true, false)) {
            Notices().Notice(kLoadingError);
        }
    } else if (answer == kDialogNo) {
        DeleteRefusedJournal(restoreJournalPath_);
    }
}
