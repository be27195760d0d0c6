#pragma once

#include <QDialog>
#include <string>

#include "shell/dialogs/FontDialogValues.h"

class LanguageLoader;
class QComboBox;
class QWidget;

// The editor's own font dialog, for the text font, the formula font or both. Unlike the
// desktop's it can leave every attribute not given (the first, empty entry of each box), since
// a selection may mix fonts; OK hands back the font, the colour and the mask of what is given.
class FontDialog : public QDialog {
    Q_OBJECT

public:
    FontDialog(const LOGFONTW& font, COLORREF color, int mask, const std::u16string& title,
               const LanguageLoader& strings, QWidget* parent = nullptr);

    // The values after OK.
    void GetResult(LOGFONTW* font, COLORREF* color, int* mask) const;
    // The working values as the boxes show them now; the colour and sample follow these.
    const FontDialogValues& Current();

    QComboBox* SizeBox() const { return size_; }
    QComboBox* BoldBox() const { return bold_; }
    QComboBox* ItalicBox() const { return italic_; }
    QComboBox* UnderlineBox() const { return underline_; }
    QComboBox* StrikeOutBox() const { return strikeOut_; }
    QComboBox* FaceBox() const { return face_; }

    // A size outside its range is refused with a message, and the dialog stays open.
    void accept() override;

private:
    FontDialogControls Shown() const;
    void ChooseColor();

    const LanguageLoader& strings_;
    FontDialogValues values_;
    QComboBox* size_ = nullptr;
    QComboBox* bold_ = nullptr;
    QComboBox* italic_ = nullptr;
    QComboBox* underline_ = nullptr;
    QComboBox* strikeOut_ = nullptr;
    QComboBox* face_ = nullptr;
    QWidget* swatch_ = nullptr;
    QWidget* sample_ = nullptr;
};
