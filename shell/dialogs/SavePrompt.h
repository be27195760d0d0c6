#pragma once

#include <functional>
#include <string>

#include "platform/NoticeService.h"

// What to repeat once a save that the save prompt started has finished: a command, or taking
// the document the solver sent.
enum class ResumeAction { kNone = 0, kNew = 1, kOpen = 2, kClose = 3, kSolverDocument = 4 };

// The question before a document is left: with unsaved changes, asks the prompt with Yes, No
// and Cancel. No goes on (true); Cancel stops; Yes starts the save and stops, and when the save
// was started (startSave answers true) the action becomes the one to resume once it has
// finished. Without unsaved changes it goes on without asking.
bool ConfirmSaveChanges(bool unsavedChanges, const std::u16string& prompt, NoticeService& notices,
                        const std::function<bool()>& startSave, ResumeAction action,
                        ResumeAction& resume);
