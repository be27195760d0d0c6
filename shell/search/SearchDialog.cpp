/*
 * Builds the find and replace dialog and passes its input on to the search and to the main window.
 * The fields hold their own edits; a button commits them to the shared texts first and then calls
 * the search, which reads only those texts. Commands from toolbars leave through the handler in
 * the setup, while insertions, deletions and copies land in whichever field is active. Fields and
 * toolbars have to exist before the controls are laid out, because the layout places both.
 */
#include "shell/search/SearchDialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

#include "document/flow/Layout.h"
#include "shell/commands/CommandActions.h"
#include "shell/commands/CommandTable.h"
#include "shell/commands/CommandTooltips.h"
#include "shell/commands/FormulaPalette.h"
#include "shell/commands/ToolbarArt.h"
#include "shell/commands/ToolbarButtons.h"
#include "shell/commands/ToolbarTable.h"
#include "shell/dialogs/DialogUnits.h"
#include "shell/language/LanguageLoader.h"
#include "shell/language/MenuText.h"
#include "shell/search/FindReplace.h"
#include "shell/search/SearchWnd.h"

namespace {

// The field's size in dialog units: about three lines of its text.
constexpr int kFieldWidthUnits = 200;
constexpr int kFieldHeightUnits = 26;

// The palettes whose rows differ in the dialog from the main window's.
int RowsInDialog(const ToolbarSpec& palette) {
    switch (palette.resource) {
        case 183:
            return 4;
        case 187:
            return 5;
        default:
            return palette.rows;
    }
}

}  // namespace

// The setup holds the strings and the toolbar art by reference, and the search is kept by
// reference too, so all three must outlive the dialog. The body reads setup_, since the parameter
// has been moved from.
SearchDialog::SearchDialog(SearchDialogSetup setup, FindReplace& search, bool replaceMode,
                           int direction, int matchCase, QWidget* owner)
    : QDialog(owner),
      setup_(std::move(setup)),
      search_(search),
      replaceMode_(replaceMode),
      direction_(direction),
      matchCase_(matchCase) {
    setModal(false);
    setWindowTitle(ToQString(
        setup_.strings.GetString(replaceMode ? u"ReplaceDialogTitle" : u"SearchDialogTitle")));
    findField_ = new SearchWnd(*this, &search_.GetFindText(), setup_.notation, setup_.rightToLeft,
                               setup_.switchKeyboardForFormulas, this);
    findField_->setObjectName(QStringLiteral("find-field"));
    if (replaceMode_) {
        replaceField_ = new SearchWnd(*this, &search_.GetReplaceText(), setup_.notation,
                                      setup_.rightToLeft, setup_.switchKeyboardForFormulas, this);
        replaceField_->setObjectName(QStringLiteral("replace-field"));
    }
    activeField_ = findField_;
    BuildToolbars();
    BuildControls(direction, matchCase);
    // The main window's accelerators work in the fields as the same commands.
    accelerators_ = std::make_unique<CommandActions>(*this, [this](int id) {
        // The active field is read at each shortcut instead of being captured once, so a command
        // follows the user from the find field to the replace field.
        if (activeField_) activeField_->RunCommand(id);
    });
    findField_->setFocus();
}

// Defined here because the header only forward-declares CommandActions, and unique_ptr needs the
// complete type to delete it.
SearchDialog::~SearchDialog() = default;

void SearchDialog::BuildToolbars() {
    const char16_t divisionSign = setup_.notation.divisionSign;
    for (const ToolbarSpec& toolbar : Toolbars()) {
        // The row count is changed in a copy, so the shared toolbar table keeps the main window's
        // layout. The image strip and the buttons are both made from this copy and therefore
        // agree.
        ToolbarSpec spec = toolbar;
        spec.rows = RowsInDialog(toolbar);
        const std::vector<QAction*> buttons = MakeButtonActions(spec, setup_.art.Strip(spec), *this,
                                                                [this](int id) { OnButton(id); });
        for (QAction* button : buttons) {
            // A null entry stands for a separator: it has no tooltip to set, and it becomes
            // addSeparator in the toolbar below.
            if (!button) continue;
            button->setToolTip(ToQString(CutToTooltipBuffer(CommandTooltip(
                button->data().toInt(), setup_.strings, divisionSign, TooltipOwner::kFindDialog))));
        }
        if (spec.IsPalette()) {
            // Palettes are only registered by resource number here and get no place in the
            // dialog's layout; ShowPalettes looks them up when a toggle is pressed.
            palettes_[spec.resource] = new FormulaPalette(*this, spec, buttons);
            continue;
        }
        auto* bar = new QToolBar(this);
        bar->setObjectName(QStringLiteral("toolbar-%1").arg(spec.resource));
        bar->setIconSize(QSize(spec.imageWidth, spec.imageHeight));
        for (QAction* button : buttons) {
            if (button) {
                bar->addAction(button);
            } else {
                bar->addSeparator();
            }
        }
        toolbars_[spec.resource] = bar;
    }
}

void SearchDialog::BuildControls(int direction, int matchCase) {
    auto text = [this](std::u16string_view key) {
        return ToQString(setup_.strings.GetString(key));
    };
    auto* outer = new QVBoxLayout(this);
    // The map is ordered by key, so the toolbars stack by ascending resource number, not in the
    // order of the toolbar table.
    for (const auto& [resource, bar] : toolbars_) outer->addWidget(bar);

    auto* grid = new QGridLayout();
    outer->addLayout(grid);
    findField_->setMinimumSize(DialogUnits(font()).PixelsOf(kFieldWidthUnits, kFieldHeightUnits));
    grid->addWidget(new QLabel(text(u"SearchFind"), this), 0, 0);
    grid->addWidget(findField_, 0, 1);
    auto* next = new QPushButton(text(u"SearchNext"), this);
    next->setDefault(true);
    grid->addWidget(next, 0, 2);
    connect(next, &QPushButton::clicked, this, &SearchDialog::FindNext);

    // The replace label and buttons are created in both modes and hidden in find mode. Only the
    // replace field itself is missing then, which is why replaceField_ is tested for null wherever
    // it is used.
    auto* replaceLabel = new QLabel(text(u"SearchReplaceWith"), this);
    auto* replace = new QPushButton(text(u"SearchReplace"), this);
    auto* replaceAll = new QPushButton(text(u"SearchReplaceAll"), this);
    grid->addWidget(replaceLabel, 1, 0);
    if (replaceField_) {
        replaceField_->setMinimumSize(
            DialogUnits(font()).PixelsOf(kFieldWidthUnits, kFieldHeightUnits));
        grid->addWidget(replaceField_, 1, 1);
    }
    grid->addWidget(replace, 1, 2);
    grid->addWidget(replaceAll, 2, 2);
    // The casts give the list one element type; a braced list of QLabel and QPushButton pointers
    // could not be deduced.
    for (QWidget* part : {static_cast<QWidget*>(replaceLabel), static_cast<QWidget*>(replace),
                          static_cast<QWidget*>(replaceAll)}) {
        part->setVisible(replaceMode_);
    }
    connect(replace, &QPushButton::clicked, this, &SearchDialog::Replace);
    connect(replaceAll, &QPushButton::clicked, this, &SearchDialog::ReplaceAll);

    auto* options = new QHBoxLayout();
    up_ = new QRadioButton(text(u"SearchUp"), this);
    down_ = new QRadioButton(text(u"SearchDown"), this);
    matchCaseBox_ = new QCheckBox(text(u"MatchCase"), this);
    up_->setChecked(direction == 0);
    down_->setChecked(direction == 1);
    matchCaseBox_->setChecked(matchCase != 0);
    options->addWidget(up_);
    options->addWidget(down_);
    options->addWidget(matchCaseBox_);
    options->addStretch();
    grid->addLayout(options, 3, 0, 1, 2);
    // The clicked signal is emitted for a click but not for setChecked, so the handlers can set
    // the buttons again without calling themselves.
    connect(up_, &QRadioButton::clicked, this, [this] { SetDirection(0); });
    connect(down_, &QRadioButton::clicked, this, [this] { SetDirection(1); });
    connect(matchCaseBox_, &QCheckBox::clicked, this, &SearchDialog::ToggleMatchCase);

    auto* close = new QPushButton(text(u"SearchExit"), this);
    grid->addWidget(close, 3, 2);
    connect(close, &QPushButton::clicked, this, &SearchDialog::reject);
}

// The field may be null; the field operations then do nothing until another field becomes active.
// Both fields are repainted, one to lose the caret and one to gain it.
void SearchDialog::SetActiveField(SearchWnd* field) {
    if (activeField_ == field) return;
    SearchWnd* before = activeField_;
    activeField_ = field;
    // Only the active field shows its caret.
    if (before) before->update();
    if (field) field->update();
}

// Radio buttons with the same parent are exclusive, and Qt ignores unchecking the one that is
// checked. Going from up to down, the first call has no effect and the second checks down_, which
// unchecks up_.
void SearchDialog::SetDirection(int direction) {
    direction_ = direction;
    up_->setChecked(direction == 0);
    down_->setChecked(direction == 1);
}

// After a click the box has already flipped, so setting it again changes nothing: from 0, the
// click checks it and matchCase_ becomes 1. When called from code, the same line brings the box
// into step.
void SearchDialog::ToggleMatchCase() {
    matchCase_ = matchCase_ ? 0 : 1;
    matchCaseBox_->setChecked(matchCase_ != 0);
}

void SearchDialog::CommitFields() {
    findField_->Field().Commit();
    if (replaceField_) replaceField_->Field().Commit();
}

void SearchDialog::FindNext() {
    // Only the find text is taken over. Edits in the replace field stay in that field until
    // Replace or Replace All commits them.
    findField_->Field().Commit();
    search_.FindNext(direction_, matchCase_);
    update();
}

void SearchDialog::Replace() {
    CommitFields();
    // The last argument makes the replacement an undo group of its own. When the document's
    // selection is not a match, nothing is replaced and the call only moves to the next match, so
    // one press may find and the next replace.
    search_.ReplaceOne(direction_, matchCase_, true);
    update();
}

void SearchDialog::ReplaceAll() {
    CommitFields();
    // This only starts the work; the replacements run later in timer ticks. Direction and match
    // case are handed over now, so changing the options meanwhile does not affect the running
    // replace-all.
    search_.StartReplaceAll(direction_, matchCase_);
    update();
}

void SearchDialog::reject() {
    // Closing is how a running replace-all is stopped; what it replaced stays.
    search_.StopReplaceAll();
    for (const auto& [resource, palette] : palettes_) palette->hide();
    // Set before the base call, which hides the dialog and emits its signals, so that whoever
    // reacts to them already sees IsClosed() return true.
    closed_ = true;
    QDialog::reject();
}

void SearchDialog::InsertFormulaElement(const MEObjectParameter& element) {
    for (const auto& [resource, palette] : palettes_) palette->hide();
    if (!activeField_) return;
    // The element goes into the field's own copy; the search does not see it until a button
    // commits the field.
    activeField_->Field().InsertFormulaElement(element);
    activeField_->update();
}

FormulaPalette* SearchDialog::Palette(int resource) const {
    const auto found = palettes_.find(resource);
    return found == palettes_.end() ? nullptr : found->second;
}

void SearchDialog::ShowPalettes(int toggleId) {
    const PaletteToggle* toggle = FindPaletteToggle(toggleId);
    if (!toggle) return;
    std::vector<FormulaPalette*> shown;
    for (const int resource : toggle->palettes) {
        // A resource for which the dialog has no palette is skipped, and the others keep the order
        // the toggle lists them in.
        if (FormulaPalette* palette = Palette(resource)) shown.push_back(palette);
    }
    ShowPalettesTogether(shown, *this, [this](int resource) -> const QToolBar* {
        const auto found = toolbars_.find(resource);
        return found == toolbars_.end() ? nullptr : found->second;
    });
}

void SearchDialog::OnButton(int id) {
    if (FindPaletteToggle(id)) {
        ShowPalettes(id);
        return;
    }
    RunMainCommand(id);
}

void SearchDialog::RunMainCommand(int id) {
    // An empty std::function throws when called, hence the test. The field is repainted afterwards
    // because the command may have come back and changed it through the insert and delete methods
    // below.
    if (setup_.runCommand) setup_.runCommand(id);
    if (activeField_) activeField_->update();
}

// Walks from the active window up through its parents. A message box owned by the dialog leads
// back to it and counts; the main window does not, as it is the dialog's owner and not its child.
// With no active window in the application the loop does not run and the result is false.
bool SearchDialog::IsActive() const {
    if (closed_ || !isVisible()) return false;
    // The palettes never take the activation; a window of the dialog's own counts as it.
    for (const QWidget* window = QApplication::activeWindow(); window;
         window = window->parentWidget()) {
        if (window == this) return true;
    }
    return false;
}

void SearchDialog::InsertIntoField(const Editor::Layout& fragment) {
    if (!activeField_) return;
    Editor::Layout& field = activeField_->Field().GetLayout();
    // The field's own layout makes the fragment, so the copy is of the field's kind, and the
    // insertion works on that copy while the caller's fragment stays as it was.
    std::unique_ptr<Editor::Layout> copy = field.MakeFragment();
    copy->CopyFrom(&fragment, 0);
    activeField_->Field().InsertFragment(*copy, activeField_->MeasuringDC());
    activeField_->update();
}

void SearchDialog::DeleteInField() {
    if (!activeField_) return;
    activeField_->Field().DeleteSelection();
    activeField_->update();
}

void SearchDialog::CopyFieldSelection(Editor::Layout& target) {
    if (!activeField_) return;
    activeField_->Field().CopySelectionTo(target);
    activeField_->update();
}

bool SearchDialog::FieldHasSelection() const {
    // Without an active field there is no selection, so the answer is false.
    return activeField_ && activeField_->Field().HasSelection();
}
