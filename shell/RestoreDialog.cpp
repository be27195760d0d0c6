/*
 * Asks whether to restore fully or up to a percentage, and holds the arithmetic that turns a
 * percentage into a number of steps. The radio buttons switch the mode, which shows or hides the
 * slider and the field and moves the message and buttons to make room. Slider and field both feed
 * percentage_ and mirror each other. While the code itself writes to them, updating_ is set, so
 * that the signals raised by those writes are ignored.
 */
#include "shell/RestoreDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <cmath>

#include "shell/LanguageLoader.h"

namespace {

constexpr int kWidth = 207;
constexpr int kHeight = 122;
constexpr DialogRect kMessage{7, 72, 193, 24};
constexpr DialogRect kYes{44, 101, 50, 14};
constexpr DialogRect kNo{113, 101, 50, 14};
constexpr DialogRect kFull{11, 7, 128, 10};
constexpr DialogRect kPartial{11, 22, 128, 10};
constexpr DialogRect kSlider{7, 45, 143, 15};
constexpr DialogRect kField{162, 44, 23, 14};
constexpr DialogRect kPercentSign{188, 43, 12, 14};
// What the percentage controls take of the dialog's height.
constexpr int kPercentageBand = 50;
constexpr int kMaxPercentage = 100;

}  // namespace

// Percentages below 100 are spread over steps - 1, so 99 % leaves out exactly the last step. With
// 10 steps, 50 % gives 9 * 50 / 99 + 0.5 = 5.05, cut to 5.
uint32_t StepsToReplay(uint32_t steps, int percentage) {
    // The rounding below would give a journal of one step none at 100 %.
    if (percentage >= kMaxPercentage) return steps;
    // With no steps, steps - 1 wraps and the smaller of the two is 0.
    const uint32_t last = steps - 1;
    const double scaled = std::trunc(static_cast<double>(last) * percentage / 99.0 + 0.5);
    if (scaled >= static_cast<double>(steps)) return steps;
    return scaled <= 0 ? 0 : static_cast<uint32_t>(scaled);
}

// Reads the leading digits and stops at the first other character: "12a" gives 12, an empty text
// 0.
int PercentageOfText(std::u16string_view text, bool* capped) {
    *capped = false;
    int value = 0;
    for (const char16_t c : text) {
        if (c < u'0' || c > u'9') break;
        value = value * 10 + (c - u'0');
        // Tested after each digit, so a long number ends here before value can overflow: "250"
        // goes through 2 and 25 and is capped at 250.
        if (value > kMaxPercentage) {
            *capped = true;
            return kMaxPercentage;
        }
    }
    return value;
}

RestoreDialog::RestoreDialog(const LanguageLoader& strings, uint32_t steps, QWidget* parent)
    : YesNoDialog(Template{kWidth, kHeight, kMessage, kYes, kNo, false}, strings,
                  strings.GetString(u"RestoreDialogTitle"), strings.GetString(u"RestoreBegin"), 0,
                  {}, {}, parent),
      steps_(steps),
      fullButton_(new QRadioButton(QStringLiteral("Стандартное восстановление"), this)),
      partialButton_(new QRadioButton(QStringLiteral("Опциональное восстановление"), this)),
      slider_(new QSlider(Qt::Horizontal, this)),
      percentageField_(new QLineEdit(this)),
      percentSign_(new QLabel(QStringLiteral("%"), this)) {
    fullButton_->setObjectName(QStringLiteral("full"));
    fullButton_->setGeometry(PixelsOf(kFull));
    partialButton_->setObjectName(QStringLiteral("partial"));
    partialButton_->setGeometry(PixelsOf(kPartial));
    fullButton_->setChecked(full_);
    partialButton_->setChecked(!full_);
    slider_->setObjectName(QStringLiteral("slider"));
    slider_->setGeometry(PixelsOf(kSlider));
    slider_->setTickPosition(QSlider::TicksBelow);
    // This raises the slider from 0 to 1, which emits valueChanged. The signal is connected
    // further down, so percentage_ keeps its initial value.
    slider_->setRange(1, kMaxPercentage);
    percentageField_->setObjectName(QStringLiteral("percentage"));
    percentageField_->setGeometry(PixelsOf(kField));
    // Limits the characters, not the size of the number; the cap at 100 comes from
    // PercentageOfText.
    percentageField_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    percentSign_->setGeometry(PixelsOf(kPercentSign));
    connect(fullButton_, &QRadioButton::clicked, this, &RestoreDialog::OnModeClicked);
    connect(partialButton_, &QRadioButton::clicked, this, &RestoreDialog::OnModeClicked);
    connect(percentageField_, &QLineEdit::textChanged, this, &RestoreDialog::OnPercentageTyped);
    connect(slider_, &QSlider::valueChanged, this, &RestoreDialog::OnSliderMoved);
    // The full mode at first: the template's room for the percentage is taken away.
    ShiftButtons(-kPercentageBand, false);
    // ShiftButtons moves the message and buttons but not the dialog's edge, so each shift needs a
    // ResizeBy of the same amount.
    ResizeBy(-kPercentageBand);
    slider_->hide();
    percentageField_->hide();
    percentSign_->hide();
}

void RestoreDialog::OnModeClicked() {
    const bool full = fullButton_->isChecked();
    // A click on the button that is already checked emits clicked too; without this test the
    // layout would shift a second time.
    if (full == full_) return;
    full_ = full;
    ApplyMode();
}

void RestoreDialog::ApplyMode() {
    const int dy = full_ ? -kPercentageBand : kPercentageBand;
    ShiftButtons(dy, false);
    ResizeBy(dy);
    slider_->setVisible(!full_);
    percentageField_->setVisible(!full_);
    percentSign_->setVisible(!full_);
    if (!full_) ShowPercentage();
}

void RestoreDialog::ShowPercentage() {
    // Both setters emit their signals at once. With a percentage of 0 the slider goes to 1, and
    // without the flag OnSliderMoved would make percentage_ 1 as well.
    updating_ = true;
    percentageField_->setText(QString::number(percentage_));
    slider_->setValue(percentage_);
    updating_ = false;
}

void RestoreDialog::OnPercentageTyped(const QString& text) {
    if (updating_) return;
    const std::u16string_view typed(reinterpret_cast<const char16_t*>(text.utf16()),
                                    static_cast<size_t>(text.size()));
    bool capped = false;
    percentage_ = PercentageOfText(typed, &capped);
    updating_ = true;
    // The field is rewritten only when capped, so "007" or an emptied field stays as typed during
    // editing.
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
