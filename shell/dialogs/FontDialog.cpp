/*
 * Edits a font, a color and their mask through combo boxes, with a painted sample. The constructor
 * fills the boxes from values_; after that Shown() gathers what the boxes hold and values_.Read()
 * takes it in, both when the sample is painted and when the dialog is accepted. The color has no
 * box: ChooseColor writes it straight into values_. GetResult hands out whatever values_ holds at
 * that time.
 */
#include "shell/dialogs/FontDialog.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <functional>

#include "platform/LogFont.h"
#include "platform/NoticeService.h"
#include "shell/dialogs/DialogButtons.h"
#include "shell/dialogs/DialogUnits.h"
#include "shell/language/LanguageLoader.h"
#include "shell/language/MenuText.h"

namespace {

// The size of the dialog's template, in dialog units: the least it takes.
constexpr QSize kTemplateSize(162, 229);

constexpr char16_t kSizeRangeKey[] = u"FontDialogSizeRange";
constexpr char16_t kSampleText[] = u"AaBbYyZz";
// The sample is drawn at a fixed height, whatever size is chosen.
constexpr int kSampleHeight = 20;
constexpr int kSwatchWidth = 58;
constexpr int kSampleBoxHeight = 24;

// A COLORREF keeps red in its lowest byte, unlike Qt's own packed colors, so the conversions go
// component by component: RGB(255, 0, 0) is 0x0000FF.
QColor ToQColor(COLORREF color) {
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

COLORREF FromQColor(const QColor& color) {
    return RGB(color.red(), color.green(), color.blue());
}

// A box that draws itself through the dialog's paint function.
class PaintedBox : public QWidget {
public:
    // The function runs again at each paint event, so it should look up the dialog's state when
    // called and not hold a copy of it.
    PaintedBox(QWidget* parent, std::function<void(QPainter&, const QRect&)> paint)
        : QWidget(parent), paint_(std::move(paint)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        paint_(painter, rect());
        // The frame goes on after the contents, so that a fill cannot cover it. A one-pixel pen
        // draws the right and bottom lines at x + width and y + height, hence the -1: in a box 58
        // wide the right line falls on x = 57, its last column.
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    std::function<void(QPainter&, const QRect&)> paint_;
};

// The places in the list are the numbers that FontDialogControls carries: 0 blank, 1 yes, 2 no.
// Shown() returns currentIndex() in the same numbering, so the order must stay as it is.
QComboBox* YesNoBox(const LanguageLoader& strings, QWidget* parent, int entry) {
    auto* box = new QComboBox(parent);
    box->addItems({QString(), ToQString(strings.GetString(u"DialogYes")),
                   ToQString(strings.GetString(u"DialogNo"))});
    box->setCurrentIndex(entry);
    return box;
}

}  // namespace

FontDialog::FontDialog(const LOGFONTW& font, COLORREF color, int mask, const std::u16string& title,
                       const LanguageLoader& strings, QWidget* parent)
    : QDialog(parent), strings_(strings), values_(font, color, mask) {
    setWindowTitle(ToQString(title));
    const FontDialogControls shown = values_.Controls();
    auto text = [&](std::u16string_view key) { return ToQString(strings_.GetString(key)); };

    size_ = new QComboBox(this);
    size_->setEditable(true);
    size_->setInsertPolicy(QComboBox::NoInsert);
    size_->addItem(QString());
    for (const int points : FontDialogValues::SizeEntries())
        size_->addItem(QString::number(points));
    // The index is set before the text, because choosing an entry replaces the edit text. This way
    // a size that is not in the list can be shown too.
    size_->setCurrentIndex(0);
    size_->setEditText(ToQString(shown.size));

    bold_ = YesNoBox(strings_, this, shown.bold);
    italic_ = YesNoBox(strings_, this, shown.italic);
    underline_ = YesNoBox(strings_, this, shown.underline);
    strikeOut_ = YesNoBox(strings_, this, shown.strikeOut);

    // The families fontconfig offers for Latin text, sorted; a name the list lacks still shows.
    face_ = new QComboBox(this);
    face_->setEditable(true);
    face_->setInsertPolicy(QComboBox::NoInsert);
    QStringList families = QFontDatabase::families(QFontDatabase::Latin);
    families.sort(Qt::CaseInsensitive);
    face_->addItems(families);
    // findText gives -1 for a family that is not in the list, which leaves no entry chosen. The
    // name survives because Shown() reads the edit text and not the index.
    const int found = face_->findText(ToQString(shown.face), Qt::MatchExactly);
    face_->setCurrentIndex(found);
    face_->setEditText(ToQString(shown.face));

    auto* colorButton = new QPushButton(text(u"FontDialogColor"), this);
    connect(colorButton, &QPushButton::clicked, this, [this] { ChooseColor(); });
    // Painting goes through Current(), so a repaint also brings values_ up to date with the boxes.
    // Without the color bit nothing is filled, and the frame stands around the plain background.
    swatch_ = new PaintedBox(this, [this](QPainter& painter, const QRect& area) {
        const FontDialogValues& now = Current();
        if (now.Mask() & FontDialogValues::kColorBit) painter.fillRect(area, ToQColor(now.Color()));
    });
    swatch_->setFixedSize(kSwatchWidth, kSampleBoxHeight);
    sample_ = new PaintedBox(this, [this](QPainter& painter, const QRect& area) {
        const FontDialogValues& now = Current();
        const LOGFONTW& f = now.Font();
        painter.fillRect(area, Qt::white);
        QFont sampleFont(ToQString(FaceName(f)));
        sampleFont.setPixelSize(kSampleHeight);
        // The sample knows only bold or not: a weight of 500 or 700 is drawn bold, while 400
        // (FW_NORMAL) or 0 is not.
        sampleFont.setBold(f.lfWeight > FW_NORMAL);
        sampleFont.setItalic(f.lfItalic != 0);
        sampleFont.setUnderline(f.lfUnderline != 0);
        sampleFont.setStrikeOut(f.lfStrikeOut != 0);
        painter.setFont(sampleFont);
        painter.setPen(now.Mask() & FontDialogValues::kColorBit ? ToQColor(now.Color())
                                                                : QColor(Qt::black));
        painter.drawText(area, Qt::AlignLeft | Qt::AlignTop, ToQString(kSampleText));
    });
    sample_->setMinimumHeight(kSampleBoxHeight);

    auto* grid = new QGridLayout(this);
    const std::pair<const char16_t*, QWidget*> rows[] = {
        {u"FontDialogSize", size_},           {u"FontDialogBold", bold_},
        {u"FontDialogItalic", italic_},       {u"FontDialogUnscribed", underline_},
        {u"FontDialogStrikeOut", strikeOut_}, {u"FontDialogFaceName", face_},
    };
    int row = 0;
    // row moves on with the second cell of each line. The six entries take rows 0 to 5, which
    // leaves 6 for the color, 7 for the sample and 8 for the buttons.
    for (const auto& [key, box] : rows) {
        grid->addWidget(new QLabel(text(key), this), row, 0);
        grid->addWidget(box, row++, 1);
    }
    grid->addWidget(colorButton, row, 0);
    grid->addWidget(swatch_, row++, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(text(u"FontDialogExample"), this), row, 0);
    grid->addWidget(sample_, row++, 1);
    grid->addWidget(MakeDialogButtons(*this, strings_, u"OK", u"Cancel"), row, 0, 1, 2);

    // A new choice in a box shows at once; typing a size shows at the next repaint.
    for (QComboBox* box : {size_, bold_, italic_, underline_, strikeOut_, face_}) {
        // activated comes from the user's choice and not from setCurrentIndex. update() only
        // queues a repaint, and the boxes are read when that repaint runs.
        connect(box, &QComboBox::activated, this, [this] {
            swatch_->update();
            sample_->update();
        });
    }
    // Needs the title and the complete grid, so it stays at the end.
    FitDialogToContent(*this, kTemplateSize);
}

FontDialogControls FontDialog::Shown() const {
    FontDialogControls c;
    c.size = size_->currentText().toStdU16String();
    c.bold = bold_->currentIndex();
    c.italic = italic_->currentIndex();
    c.underline = underline_->currentIndex();
    c.strikeOut = strikeOut_->currentIndex();
    c.face = face_->currentText().toStdU16String();
    return c;
}

// The result of Read is ignored here: a half-typed size may be refused, and painting then goes on
// with what values_ holds. Only accept() acts on a refusal.
const FontDialogValues& FontDialog::Current() {
    values_.Read(Shown());
    return values_;
}

void FontDialog::ChooseColor() {
    const QColor chosen = QColorDialog::getColor(ToQColor(values_.Color()), this);
    // A cancelled color dialog returns an invalid color; the color and the mask then stay as they
    // were.
    if (!chosen.isValid()) return;
    values_.SetColor(FromQColor(chosen));
    swatch_->update();
    sample_->update();
}

void FontDialog::accept() {
    // This Read both checks the size and brings values_ up to date for GetResult. On a refusal the
    // return skips QDialog::accept, so the dialog stays open with its entries, and the focus goes
    // to the size box.
    if (!values_.Read(Shown())) {
        Notices().Notice(strings_.GetString(kSizeRangeKey));
        size_->setFocus();
        return;
    }
    QDialog::accept();
}

// Copies values_ without reading the boxes, so call it after the dialog was accepted. After a
// cancel it may still give edited values, since painting reads the boxes into values_ as well.
void FontDialog::GetResult(LOGFONTW* font, COLORREF* color, int* mask) const {
    *font = values_.Font();
    *color = values_.Color();
    *mask = values_.Mask();
}
