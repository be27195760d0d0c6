/*
 * Extends the Yes and No question with a choice between replaying a whole journal and a percentage
 * of its steps. percentage_ is the one value behind the slider and the text field: the handler of
 * either control stores it and copies it to the other, with updating_ set so that the copy is not
 * taken for input. Mode changes show or hide the band of these controls and change the dialog's
 * height to match. Switching to the full mode leaves percentage_ as it was, so the step count has
 * to be read together with IsFullReplay.
 */
#include "shell/dialogs/RestoreDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QVBoxLayout>
#include <cmath>

#include "shell/language/LanguageLoader.h"
#include "shell/language/MenuText.h"

namespace {

// The choice of the mode above the percentage band and the message over Yes and No; the band
// spans the template's width.
constexpr QuestionDialog::Template kRestore{207, 122, {193, 24}, {50, 14}, false};
constexpr QSize kChoice{128, 10};
constexpr QSize kSlider{143, 15};
constexpr QSize kField{23, 14};
constexpr int kBandWidth = 193;
// What the percentage controls take of the dialog's height, in pixels.
constexpr int kPercentageBand = 50;
constexpr int kMaxPercentage = 100;
// The choices' labels where the UI strings have none.
constexpr char16_t kFullReplayKey[] = u"RestoreDialogFullReplay";
constexpr char16_t kPartialReplayKey[] = u"RestoreDialogPartialReplay";
constexpr char16_t kFullReplayEnglish[] = u"Replay the whole journal";
constexpr char16_t kPartialReplayEnglish[] = u"Replay part of the journal";

QString TextOr(const LanguageLoader& strings, std::u16string_view key,
               std::u16string_view english) {
    const std::u16string text = strings.GetString(key);
    return ToQString(text.empty() ? english : text);
}

}  // namespace

// Dividing by 99 spreads 0 to 99 % over 0 to steps - 1, so the last step needs 100 %. For 200
// steps, 50 % is 199 * 50 / 99 + 0.5 = 101.005, cut to 101, and 99 % gives 199.
uint32_t StepsToReplay(uint32_t steps, int percentage) {
    // The rounding below would give a journal of one step none at 100 %.
    if (percentage >= kMaxPercentage) return steps;
    // With no steps, steps - 1 wraps and the smaller of the two is 0.
    const uint32_t last = steps - 1;
    const double scaled = std::trunc(static_cast<double>(last) * percentage / 99.0 + 0.5);
    if (scaled >= static_cast<double>(steps)) return steps;
    return scaled <= 0 ? 0 : static_cast<uint32_t>(scaled);
}

// Reads leading digits only: an empty text gives 0, "12a" gives 12, and "250" gives 100 with
// capped set, while "100" leaves it unset. Stopping past 100 also keeps a long row of digits from
// overflowing the int.
int PercentageOfText(std::u16string_view text, bool* capped) {
    *capped = false;
    int value = 0;
    for (const char16_t c : text) {
        if (c < u'0' || c > u'9') break;
        value = value * 10 + (c - u'0');
        if (value > kMaxPercentage) {
            *capped = true;
            return kMaxPercentage;
        }
    }
    return value;
}

// The base class has already built the message and buttons into column_. band_ is declared before
// the controls inside it, so it exists when they take it as their parent.
RestoreDialog::RestoreDialog(const LanguageLoader& strings, uint32_t steps, QWidget* parent)
    : YesNoDialog(kRestore, strings, strings.GetString(u"RestoreDialogTitle"),
                  strings.GetString(u"RestoreBegin"), parent),
      steps_(steps),
      fullButton_(new QRadioButton(TextOr(strings, kFullReplayKey, kFullReplayEnglish), this)),
      partialButton_(
          new QRadioButton(TextOr(strings, kPartialReplayKey, kPartialReplayEnglish), this)),
      band_(new QWidget(this)),
      slider_(new QSlider(Qt::Horizontal, band_)),
      percentageField_(new QLineEdit(band_)),
      percentSign_(new QLabel(QStringLiteral("%"), band_)) {
    const DialogUnits units(font());
    fullButton_->setObjectName(QStringLiteral("full"));
    partialButton_->setObjectName(QStringLiteral("partial"));
    for (QRadioButton* choice : {fullButton_, partialButton_}) {
        choice->setMinimumSize(units.PixelsOf(kChoice.width(), kChoice.height()));
    }
    fullButton_->setChecked(full_);
    partialButton_->setChecked(!full_);
    slider_->setObjectName(QStringLiteral("slider"));
    slider_->setMinimumSize(units.PixelsOf(kSlider.width(), kSlider.height()));
    slider_->setTickPosition(QSlider::TicksBelow);
    slider_->setRange(1, kMaxPercentage);
    percentageField_->setObjectName(QStringLiteral("percentage"));
    percentageField_->setMinimumSize(units.PixelsOf(kField.width(), kField.height()));
    percentageField_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    auto* band = new QHBoxLayout(band_);
    band->setContentsMargins(0, 0, 0, 0);
    band->addWidget(slider_, 1);
    band->addWidget(percentageField_);
    band->addWidget(percentSign_);
    band_->setMinimumWidth(units.PixelsOf(kBandWidth, 0).width());
    column_->insertWidget(0, fullButton_);
    column_->insertWidget(1, partialButton_);
    column_->insertWidget(2, band_);
    // Connected only now: setRange above moves the slider from 0 to 1, and OnSliderMoved would
    // have taken that as a choice of 1 %.
    connect(fullButton_, &QRadioButton::clicked, this, &RestoreDialog::OnModeClicked);
    connect(partialButton_, &QRadioButton::clicked, this, &RestoreDialog::OnModeClicked);
    connect(percentageField_, &QLineEdit::textChanged, this, &RestoreDialog::OnPercentageTyped);
    connect(slider_, &QSlider::valueChanged, this, &RestoreDialog::OnSliderMoved);
    // The full mode at first: the template's room for the percentage is taken away.
    SetBandShown(false);
    FitToContent(kRestore.width, 0);
}

void RestoreDialog::SetBandShown(bool shown) {
    band_->setFixedHeight(shown ? kPercentageBand : 0);
    slider_->setVisible(shown);
    percentageField_->setVisible(shown);
    percentSign_->setVisible(shown);
}

void RestoreDialog::OnModeClicked() {
    const bool full = fullButton_->isChecked();
    // A click on the choice already made must stop here, or ApplyMode would resize the dialog by
    // another 50 pixels.
    if (full == full_) return;
    full_ = full;
    ApplyMode();
}

void RestoreDialog::ApplyMode() {
    // The band changes first because ResizeBy lays the column out at once; the 50 pixels then go
    // to the band and not to the message.
    SetBandShown(!full_);
    ResizeBy(full_ ? -kPercentageBand : kPercentageBand);
    if (!full_) ShowPercentage();
}

void RestoreDialog::ShowPercentage() {
    updating_ = true;
    percentageField_->setText(QString::number(percentage_));
    // A percentage of 0 puts the slider at its minimum of 1; without updating_, OnSliderMoved
    // could then overwrite the 0.
    slider_->setValue(percentage_);
    updating_ = false;
}

void RestoreDialog::OnPercentageTyped(const QString& text) {
    if (updating_) return;
    const std::u16string_view typed(reinterpret_cast<const char16_t*>(text.utf16()),
                                    static_cast<size_t>(text.size()));
    bool capped = false;
    // An empty field reads as 0, which StepsToReplay turns into no steps.
    percentage_ = PercentageOfText(typed, &capped);
    updating_ = true;
    if (capped) percentageField_->setText(QString::number(kMaxPercentage));
    // The slider stops at 1; a typed 0 stays the percentage.
    slider_->setValue(percentage_);
    updating_ = false;
}

void RestoreDialog::OnSliderMoved(int position) {
    if (updating_) return;
    percentage_ = position;
    updating_ = true;
    percentageField_->setText(QString::number(position));
    updating_ = false;
}
