/*
 * Connects menu, toolbar and palette ids to one set of insert commands, which put their questions
 * to a host object. CreateInsertCommands has to run before any handler here, since they use the
 * commands and the host without a null test. Enabling is computed from a snapshot of what
 * surrounds the caret, and a caption command applies the same rule again when it runs. Handlers do
 * nothing while the editor is busy.
 */
#include <QAction>
#include <QMenu>
#include <QToolBar>

#include "document/flow/ExtObject.h"
#include "document/objects/ScribedExtObject.h"
#include "formula/interface/ElementType.h"
#include "shell/app/InsertWindowHost.h"
#include "shell/app/MainWnd.h"
#include "shell/commands/InsertEnabling.h"
#include "shell/commands/MainMenu.h"
#include "shell/language/MenuText.h"
#include "shell/window/EditingSession.h"
#include "shell/window/EditorWnd.h"

// The main window's insert commands: formulas, pictures, captions, tables and the elements of
// the palettes, each handed to the insert commands of the document, and their enabling.

namespace {

constexpr char16_t kInsertMenuKey[] = u"Insert";
constexpr int kLeftNumberedFormula = 41420;
constexpr int kRightNumberedFormula = 41421;
constexpr int kCaptionBelow = 41430;


}  // namespace

void MainWnd::CreateInsertCommands(std::unique_ptr<InsertHost> host) {
    // A host given by the caller replaces the default one; either is wrapped so that an active
    // find dialog receives the elements first.
    insertHost_ = WithFindField(
        host ? std::move(host) : std::make_unique<InsertWindowHost>(*this, strings_, environment_));
    inserts_ =
        std::make_unique<InsertCommands>(editor_->GetLayout(), session_->GetEdits(), *insertHost_);
    // The session gets a plain pointer while inserts_ keeps the ownership, so whoever replaces the
    // commands must set this pointer again.
    session_->SetInsertCommands(inserts_.get());
    if (QMenu* insert = menu_->Submenu(kInsertMenuKey)) {
        // Refreshed just before the menu opens, so its items match the caret at that moment.
        connect(insert, &QMenu::aboutToShow, this, [this] { UpdateInsertCommands(); });
    }
    UpdateInsertCommands();
}

InsertContext MainWnd::ReadInsertContext() const {
    InsertContext context;
    const Editor::ExtObject* active = editor_->GetLayout().GetActiveObject();
    // Type 0 stands for no active object.
    context.activeType = active ? active->GetType() : 0;
    context.caretInTable = editor_->IsCaretInTable();
    context.inSeriesTable = editor_->IsInFormulaElementOfType(ElementType::kSeriesTable);
    editor_->GetActiveScribedImageSide(&context.captionSide);
    return context;
}

void MainWnd::UpdateInsertCommands() {
    if (editor_->IsBusy()) return;
    const InsertContext context = ReadInsertContext();
    appliedInsertContext_ = context;
    for (const int id : kInsertStateCommands) {
        const InsertCommandState state = InsertCommandStateOf(id, context);
        if (QAction* item = actions_->Find(id)) {
            item->setEnabled(state.enabled);
            const CommandSpec* command = FindMenuCommand(id);
            // The label changes only when the state names a key and the menu knows the command,
            // whose suffix and fallback text are needed to build it.
            if (!state.labelKey.empty() && command) {
                item->setText(
                    MenuText(strings_, state.labelKey, command->suffix, command->fallback));
            }
        }
        // Toolbar buttons carry their id as their data.
        for (const auto& [resource, toolbar] : toolbars_) {
            for (QAction* button : toolbar->actions()) {
                // An action without data, such as a separator, reads as 0 here.
                if (button->data().toInt() == id) button->setEnabled(state.enabled);
            }
        }
    }
}

void MainWnd::InsertFormula(int id) {
    if (editor_->IsBusy()) return;
    const bool numbered = id == kLeftNumberedFormula || id == kRightNumberedFormula;
    // 41420 passes true and 1, 41421 true and 0, and any other id false and 0.
    inserts_->InsertFormulaObject(numbered, id == kLeftNumberedFormula ? 1 : 0, true);
}

void MainWnd::InsertImage(int) {
    if (editor_->IsBusy()) return;
    inserts_->InsertImage(true);
}

void MainWnd::InsertTable(int) {
    if (editor_->IsBusy()) return;
    inserts_->InsertTable();
}

void MainWnd::CaptionPicture(int id) {
    if (editor_->IsBusy()) return;
    const InsertContext context = ReadInsertContext();
    // Decided from a fresh context, because the states last shown may be older than the caret's
    // present place.
    if (!InsertCommandStateOf(id, context).enabled) return;
    // With an image active the command adds a caption, passing 1 for 41430 and 0 otherwise; with
    // any other type for which it is enabled, it removes the caption.
    if (context.activeType == Editor::kImageObject) {
        inserts_->AddScribeToImage(id == kCaptionBelow ? 1 : 0);
    } else {
        inserts_->RemoveScribeFromImage();
    }
}

void MainWnd::InsertPaletteElement(int id) {
    if (editor_->IsBusy()) return;
    MEObjectParameter element;
    // The element is used only when the lookup succeeds; an id that yields none inserts nothing.
    if (PaletteElementOf(id, paletteLanguage_, *insertHost_, &element)) {
        inserts_->InsertFormulaElement(element);
    }
}
