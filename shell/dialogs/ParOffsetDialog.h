#pragma once

#include <QDialog>
#include <string>
#include <string_view>

class LanguageLoader;
class QLineEdit;

// The left and right offsets of the paragraphs at the selection. Each field keeps a whole
// number of at most three digits, never negative: what the user types is put right at once.
class ParOffsetDialog : public QDialog {
    Q_OBJECT

public:
    ParOffsetDialog(int left, int right, const LanguageLoader& strings, QWidget* parent = nullptr);

    // The text a field shows for what was typed: cut to three characters, or else the number
    // read from it made non-negative ("0" for none).
    static std::u16string NormalizedText(std::u16string_view typed);

    // The values after OK.
    void GetOffsets(int* left, int* right) const;

    QLineEdit* LeftField() const { return left_; }
    QLineEdit* RightField() const { return right_; }

    void accept() override;

private:
    QLineEdit* left_ = nullptr;
    QLineEdit* right_ = nullptr;
    int leftOffset_ = 0;
    int rightOffset_ = 0;
};
