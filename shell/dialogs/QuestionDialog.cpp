/*
 * Holds what the question dialogs share: buttons bound to results, the column of message and
 * buttons, and the sizing. A derived dialog makes its buttons, passes them to BuildColumn, then
 * calls FitToContent. ResizeBy comes after that, as it needs column_ and a later fit would undo
 * its height.
 */
#include "shell/dialogs/QuestionDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/dialogs/QuestionDialogs.h"

// Starting from kDialogCancel makes Escape and the close box answer it, because reject leaves
// result_ alone.
QuestionDialog::QuestionDialog(QWidget* parent) : QDialog(parent), result_(kDialogCancel) {
    setModal(true);
}

int QuestionDialog::DoModal() {
    exec();
    return result_;
}

void QuestionDialog::Answer(int result) {
    result_ = result;
    accept();
}

QPushButton* QuestionDialog::MakeButton(const char* name, const QString& text, int result) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(QString::fromLatin1(name));
    if (result == kDialogCancel) {
        connect(button, &QPushButton::clicked, this, &QDialog::reject);
    } else {
        connect(button, &QPushButton::clicked, this, [this, result] { Answer(result); });
    }
    return button;
}

void QuestionDialog::BuildColumn(const Template& layout, const QString& message,
                                 const std::vector<QPushButton*>& buttons) {
    const DialogUnits units(font());
    message_ = new QLabel(message, this);
    message_->setObjectName(QStringLiteral("message"));
    message_->setWordWrap(true);
    message_->setAlignment(layout.centredMessage ? Qt::AlignHCenter | Qt::AlignTop
                                                 : Qt::AlignLeft | Qt::AlignTop);
    message_->setMinimumSize(units.PixelsOf(layout.message.width(), layout.message.height()));
    column_ = new QVBoxLayout(this);
    column_->addWidget(message_);
    auto* row = new QHBoxLayout();
    row->addStretch();
    for (QPushButton* button : buttons) {
        button->setMinimumSize(units.PixelsOf(layout.button.width(), layout.button.height()));
        row->addWidget(button);
    }
    row->addStretch();
    column_->addLayout(row);
}

void QuestionDialog::FitToContent(int widthUnits, int heightUnits) {
    // Lifts the fixed size set by an earlier call, which would otherwise hold the dialog at its
    // old size.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    FitDialogToContent(*this, QSize(widthUnits, heightUnits));
    setFixedSize(size());
}

void QuestionDialog::ResizeBy(int dy) {
    setFixedSize(width(), height() + dy);
    // Lays the column out at once within the new size instead of waiting for a resize event.
    column_->setGeometry(rect());
}
