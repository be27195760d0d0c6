#pragma once

#include <cstdint>
#include <string>

// The buttons that end a question dialog, as the callers compare them.
inline constexpr int kDialogYes = 6;
inline constexpr int kDialogNo = 7;
// Later, Escape or the close box.
inline constexpr int kDialogCancel = 2;

// The small modal questions of the editor: the window shows them as dialogs, tests answer them.
class QuestionDialogs {
public:
    virtual ~QuestionDialogs() = default;

    // What the restore dialog ended with: the button, and after Yes how many of the journal's
    // steps to replay and whether the whole journal is replayed.
    struct RestoreAnswer {
        int result = kDialogCancel;
        uint32_t steps = 0;
        bool full = true;
    };

    // Yes and No with the default button texts.
    virtual int AskYesNo(const std::u16string& title, const std::u16string& message) = 0;
    // Yes, No and Later.
    virtual int AskYesNoLater(const std::u16string& title, const std::u16string& message) = 0;
    // How much of a journal of this many steps to replay.
    virtual RestoreAnswer AskRestore(uint32_t steps) = 0;
};
