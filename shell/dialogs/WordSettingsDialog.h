#pragma once

#include <QDialog>

class LanguageLoader;
class QComboBox;

// How the Word export writes formulas: 0 as Word fields, 1 as pictures; -1 when the user typed
// a text that is no entry.
class WordSettingsDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int kWordFields = 0;
    static constexpr int kPictures = 1;

    explicit WordSettingsDialog(const LanguageLoader& strings, QWidget* parent = nullptr);

    int GetChoice() const { return choice_; }
    QComboBox* ChoiceBox() const { return box_; }

    void accept() override;

private:
    QComboBox* box_ = nullptr;
    int choice_ = kWordFields;
};
