#include "shell/dialogs/ProgressDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "shell/dialogs/DialogUnits.h"

namespace {

// The size of the dialog's template, in dialog units: the least it takes.
constexpr QSize kTemplateSize(382, 28);

}  // namespace

ProgressDialog::ProgressDialog(const Texts& texts, bool showProgress, bool cancellable,
                               QWidget* parent)
    : QDialog(parent), cancellable_(cancellable) {
    setWindowTitle(texts.title);
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* row = new QHBoxLayout(this);
    text_ = new QLabel(texts.text, this);
    text_->setAlignment(Qt::AlignCenter);
    row->addWidget(text_);
    bar_ = new QProgressBar(this);
    bar_->setRange(0, 100);
    bar_->setValue(0);
    bar_->setMinimumWidth(270);
    bar_->setVisible(showProgress);
    row->addWidget(bar_);
    cancel_ = new QPushButton(texts.cancel, this);
    cancel_->setVisible(cancellable);
    row->addWidget(cancel_);
    connect(cancel_, &QPushButton::clicked, this, [this] {
        cancelled_ = true;
        QDialog::reject();
    });
    // Work that cannot be stopped leaves the user nothing to press.
    if (!cancellable) setEnabled(false);
    FitDialogToContent(*this, kTemplateSize);
}

void ProgressDialog::SetRange(int low, int high) {
    bar_->setRange(low, high);
}

void ProgressDialog::SetPosition(int position) {
    bar_->setValue(position);
}

void ProgressDialog::CloseFromWorker() {
    closing_ = true;
    QDialog::reject();
}

void ProgressDialog::reject() {
    // Escape and the title bar's button end only a dialog that may be cancelled.
    if (!cancellable_ && !closing_) return;
    if (!closing_) cancelled_ = true;
    QDialog::reject();
}
