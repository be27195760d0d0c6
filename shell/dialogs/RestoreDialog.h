#pragma once

#include <cstdint>
#include <string_view>

#include "shell/dialogs/YesNoDialog.h"

class QLabel;
class QLineEdit;
class QRadioButton;
class QSlider;

// How many of a journal's steps a percentage replays: (steps - 1) * percentage / 99 rounded, at
// most all of them; 100 % replays every step.
uint32_t StepsToReplay(uint32_t steps, int percentage);
// The percentage typed into the field: its digits as a number, 100 for anything larger (capped
// is then set).
int PercentageOfText(std::u16string_view text, bool* capped);

// The question before a journal is replayed: Yes or No, and whether the whole journal is replayed
// or only a percentage of its steps, chosen with a slider or typed. The two choices are labelled
// from the UI strings ("RestoreDialogFullReplay", "RestoreDialogPartialReplay"), in English where
// the strings have none.
class RestoreDialog : public YesNoDialog {
    Q_OBJECT

public:
    RestoreDialog(const LanguageLoader& strings, uint32_t steps, QWidget* parent = nullptr);

    // The choice, read after Yes.
    uint32_t GetStepsToReplay() const { return StepsToReplay(steps_, percentage_); }
    bool IsFullReplay() const { return full_; }
    int Percentage() const { return percentage_; }

private:
    void OnModeClicked();
    void OnPercentageTyped(const QString& text);
    void OnSliderMoved(int position);
    // The partial mode shows the percentage controls below the choice; the full mode hides them
    // and the dialog is as much shorter.
    void ApplyMode();
    // The band of the percentage controls, as tall as the mode needs.
    void SetBandShown(bool shown);
    void ShowPercentage();

    uint32_t steps_;
    int percentage_ = 100;
    // Set while the dialog itself changes the percentage controls, whose change signals are then
    // not the user's.
    bool updating_ = false;
    bool full_ = true;
    QRadioButton* fullButton_;
    QRadioButton* partialButton_;
    QWidget* band_;
    QSlider* slider_;
    QLineEdit* percentageField_;
    QLabel* percentSign_;
};
