/*
 * Builds a two-button question from a template in dialog units and reports the choice through
 * QuestionDialog::Answer. The public constructor hands the plain template to the protected one,
 * which a derived dialog calls with a layout of its own. ShiftButtons changes the places of the
 * message and buttons and ResizeBy the height of the dialog, so a change of layout takes both with
 * the same dy.
 */
#include "shell/YesNoDialog.h"

#include <QLabel>
#include <QPushButton>

#include "shell/LanguageLoader.h"
#include "shell/MenuText.h"
#include "shell/QuestionDialogs.h"

namespace {

// The plain question: the centred message over the two buttons.
constexpr int kWidth = 129;
constexpr int kHeight = 42;
constexpr DialogRect kMessage{7, 7, 115, 13};
constexpr DialogRect kYes{7, 21, 50, 14};
constexpr DialogRect kNo{72, 21, 50, 14};

std::u16string OrDefault(const std::u16string& text, const LanguageLoader& strings,
                         std::u16string_view key) {
    return text.empty() ? strings.GetString(key) : text;
}

}  // namespace

YesNoDialog::YesNoDialog(const LanguageLoader& strings, const std::u16string& title,
                         const std::u16string& message, int extraHeight,
                         const std::u16string& yesText, const std::u16string& noText,
                         QWidget* parent)
    : YesNoDialog(Template{kWidth, kHeight, kMessage, kYes, kNo, true}, strings, title, message,
                  extraHeight, yesText, noText, parent) {}

YesNoDialog::YesNoDialog(const Template& layout, const LanguageLoader& strings,
                         const std::u16string& title, const std::u16string& message,
                         int extraHeight, const std::u16string& yesText,
                         const std::u16string& noText, QWidget* parent)
    : QuestionDialog(parent),
      message_(new QLabel(this)),
      yes_(new QPushButton(this)),
      no_(new QPushButton(this)) {
    // The template is converted here; later shifts and extraHeight are in pixels.
    setFixedSize(PixelsOf(layout.width, layout.height));
    setWindowTitle(ToQString(title));
    message_->setObjectName(QStringLiteral("message"));
    message_->setGeometry(PixelsOf(layout.message));
    message_->setWordWrap(true);
    message_->setAlignment(layout.centredMessage ? Qt::AlignHCenter | Qt::AlignTop
                                                 : Qt::AlignLeft | Qt::AlignTop);
    message_->setText(ToQString(message));
    yes_->setObjectName(QStringLiteral("yes"));
    yes_->setGeometry(PixelsOf(layout.yes));
    yes_->setText(ToQString(OrDefault(yesText, strings, u"DialogYes")));
    // Enter answers Yes unless another button has the focus.
    yes_->setDefault(true);
    no_->setObjectName(QStringLiteral("no"));
    no_->setGeometry(PixelsOf(layout.no));
    no_->setText(ToQString(OrDefault(noText, strings, u"DialogNo")));
    connect(yes_, &QPushButton::clicked, this, [this] { Answer(kDialogYes); });
    connect(no_, &QPushButton::clicked, this, [this] { Answer(kDialogNo); });
    // Done after the geometries are set, since both calls start from the current ones. An
    // extraHeight of 20 makes dialog and message 20 pixels taller and puts the buttons 20 lower.
    if (extraHeight != 0) {
        ResizeBy(extraHeight);
        ShiftButtons(extraHeight, true);
    }
}

void YesNoDialog::ShiftButtons(int dy, bool stretchMessage) {
    QRect message = message_->geometry();
    if (stretchMessage) {
        // The top edge stays, so the message gains all of dy as height.
        message.setBottom(message.bottom() + dy);
    } else {
        // The size stays, so a later shift by -dy brings the message back exactly.
        message.translate(0, dy);
    }
    message_->setGeometry(message);
    yes_->move(yes_->pos() + QPoint(0, dy));
    no_->move(no_->pos() + QPoint(0, dy));
}

void YesNoDialog::ResizeBy(int dy) {
    // The size is fixed, so a plain resize() would have no effect.
    setFixedSize(width(), height() + dy);
}
