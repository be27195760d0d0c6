#pragma once

#include <QDialog>
#include <functional>
#include <map>
#include <memory>

#include "formula/interface/FormulaNotation.h"
#include "formula/interface/MEObjectParameter.h"
#include "shell/operations/RecordedEdits.h"
#include "shell/search/SearchFieldHost.h"

class CommandActions;
class FindReplace;
class FormulaPalette;
class LanguageLoader;
class QAbstractButton;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolBar;
class SearchWnd;
class ToolbarArt;

// What the dialog is made with besides its search: the UI strings, the toolbar images, the
// notation and direction of the document (its fields are made alike), and the main window's
// command handler, which the toolbars, palettes and accelerators send their commands to.
struct SearchDialogSetup {
    const LanguageLoader& strings;
    const ToolbarArt& art;
    FormulaNotation notation;
    int rightToLeft = 0;
    int switchKeyboardForFormulas = 0;
    std::function<void(int id)> runCommand;
};

// The modeless find (one field) and find-and-replace (two fields) dialog. Its fields edit copies
// of the editing window's find and replace texts, which take the copies back only when a button
// is pressed. It has the main toolbar, the big formula toolbar and the drop-down palettes of its
// own; their elements go into the active field. While it is the active window the editing
// window's clipboard and delete commands act on the active field (FindFieldTarget). Close,
// Escape or the close box hide it, stop a running replace-all and mark it closed; the main
// window, which owns it, forgets it then.
class SearchDialog : public QDialog, public FindFieldTarget, public SearchFieldHost {
    Q_OBJECT

public:
    // direction: 1 down, 0 up.
    SearchDialog(SearchDialogSetup setup, FindReplace& search, bool replaceMode, int direction,
                 int matchCase, QWidget* owner);
    ~SearchDialog() override;

    bool IsReplaceMode() const { return replaceMode_; }
    int GetDirection() const { return direction_; }
    int GetMatchCase() const { return matchCase_; }
    bool IsClosed() const { return closed_; }
    SearchWnd* FindField() const { return findField_; }
    SearchWnd* ReplaceField() const { return replaceField_; }
    SearchWnd* ActiveField() const override { return activeField_; }
    void SetActiveField(SearchWnd* field) override;
    const LanguageLoader& Strings() const override { return setup_.strings; }

    // --- The buttons.
    void SetDirection(int direction);
    void ToggleMatchCase();
    void FindNext() override;
    void Replace();
    void ReplaceAll();
    // Close.
    void reject() override;

    // --- Formula elements and the palettes.
    // The palettes close; the active field takes the element.
    void InsertFormulaElement(const MEObjectParameter& element);
    // The palettes a palette toggle of the toolbars names, by the dialog's own toolbars.
    void ShowPalettes(int toggleId);
    FormulaPalette* Palette(int resource) const;
    // A command for the main window (toolbar buttons, accelerators, the fields' menus).
    void RunMainCommand(int id) override;

    // --- FindFieldTarget: the active field, while the dialog is the active window.
    bool IsActive() const override;
    void InsertIntoField(const Editor::Layout& fragment) override;
    void DeleteInField() override;
    void CopyFieldSelection(Editor::Layout& target) override;
    bool FieldHasSelection() const;

private:
    void BuildControls(int direction, int matchCase);
    void BuildToolbars();
    // A toolbar or palette button of the dialog: a palette toggle shows the dialog's palettes,
    // every other command goes to the main window.
    void OnButton(int id);
    void CommitFields();

    SearchDialogSetup setup_;
    FindReplace& search_;
    bool replaceMode_;
    int direction_;
    int matchCase_;
    bool closed_ = false;
    SearchWnd* findField_ = nullptr;
    SearchWnd* replaceField_ = nullptr;
    SearchWnd* activeField_ = nullptr;
    QRadioButton* up_ = nullptr;
    QRadioButton* down_ = nullptr;
    QCheckBox* matchCaseBox_ = nullptr;
    std::map<int, QToolBar*> toolbars_;
    std::map<int, FormulaPalette*> palettes_;
    std::unique_ptr<CommandActions> accelerators_;
};
