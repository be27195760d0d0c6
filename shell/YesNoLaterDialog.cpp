/*
 * Asks a question that can also be put off. Yes and No go through Answer, while Later rejects the
 * dialog and so leaves the result at its starting value. The layout is fixed: unlike YesNoDialog,
 * it takes no extra height and no button texts from the caller.
 */
#include "shell/YesNoLaterDialog.h"

#include <QLabel>
#include <QPushButton>

#include "shell/DialogUnits.h"
#include "shell/LanguageLoader.h"
#include "shell/MenuText.h"
#include "shell/QuestionDialogs.h"

namespace {

constexpr int kWidth = 186;
constexpr int kHeight = 49;
constexpr DialogRect kMessage{7, 7, 172, 15};
constexpr DialogRect kYes{7, 28, 50, 14};
constexpr DialogRect kNo{66, 28, 50, 14};
// The row ends at 129 + 50 = 179, which leaves the left margin of 7 on the right of the 186 wide
// dialog too.
constexpr DialogRect kLater{129, 28, 50, 14};

// The parent owns the button and deletes it, so callers keep the pointer just to connect it.
QPushButton* MakeButton(QWidget* parent, const char* name, const DialogRect& place,
                        const std::u16string& text) {
    auto* button = new QPushButton(ToQString(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(PixelsOf(place));
    return button;
}

}  // namespace

YesNoLaterDialog::YesNoLaterDialog(const LanguageLoader& strings, const std::u16string& title,
                                   const std::u16string& message, QWidget* parent)
    : QuestionDialog(parent) {
    setFixedSize(PixelsOf(kWidth, kHeight));
    setWindowTitle(ToQString(title));
    auto* text = new QLabel(ToQString(message), this);
    text->setObjectName(QStringLiteral("message"));
    text->setGeometry(PixelsOf(kMessage));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QPushButton* yes = MakeButton(this, "yes", kYes, strings.GetString(u"DialogYes"));
    // Enter answers Yes unless another button has the focus.
    yes->setDefault(true);
    QPushButton* no = MakeButton(this, "no", kNo, strings.GetString(u"DialogNo"));
    // Later ends the dialog as Escape does, leaving kDialogCancel.
    QPushButton* later = MakeButton(this, "later", kLater, strings.GetString(u"DialogLater"));
    connect(yes, &QPushButton::clicked, this, [this] { Answer(kDialogYes); });
    connect(no, &QPushButton::clicked, this, [this] { Answer(kDialogNo); });
    connect(later, &QPushButton::clicked, this, &QDialog::reject);
}
