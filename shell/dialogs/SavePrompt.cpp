#include "shell/dialogs/SavePrompt.h"

bool ConfirmSaveChanges(bool unsavedChanges, const std::u16string& prompt, NoticeService& notices,
                        const std::function<bool()>& startSave, ResumeAction action,
                        ResumeAction& resume) {
    if (!unsavedChanges) return true;
    switch (notices.Ask(prompt, true)) {
        case NoticeService::Answer::Cancel:
            return false;
        case NoticeService::Answer::No:
            return true;
        case NoticeService::Answer::Yes:
            // The action waits for the save to finish; a save the user cancelled leaves nothing
            // to resume.
            if (startSave()) resume = action;
            return false;
    }
    return true;
}
