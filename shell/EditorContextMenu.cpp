/*
 * Holds the table behind the editing window's right-button menu and builds the menu from it. Each
 * item pairs a command id with a rule, a plain function that mostly passes the question on to the
 * window. Building walks the table once, asks each item's rule about the window's state at that
 * moment and ties the item's trigger to the caller's dispatch. The enabled states are not
 * refreshed afterwards, so a fresh menu has to be built for each opening.
 */
#include "shell/EditorContextMenu.h"

#include <QAction>
#include <array>

#include "shell/CommandTable.h"
#include "shell/EditorWnd.h"
#include "shell/MenuText.h"

namespace {

bool Always(EditorWnd&) {
    return true;
}
bool HasSelection(EditorWnd& editor) {
    return editor.HasSelection(1);
}
bool CanSolve(EditorWnd& editor) {
    return editor.CanSolve();
}
bool HasSelectedFormula(EditorWnd& editor) {
    return editor.HasSelectedFormula();
}
// The code is a template argument because the table stores plain function pointers, which cannot
// carry a captured value; each code used yields a function of its own.
template <int code>
bool TableCommand(EditorWnd& editor) {
    return editor.IsTableCommandEnabled(code);
}
bool CanAppendRow(EditorWnd& editor) {
    return editor.CanAppendRow();
}
bool CanAppendColumn(EditorWnd& editor) {
    return editor.CanAppendColumn();
}
bool CanInsertRow(EditorWnd& editor) {
    return editor.CanInsertRow();
}
bool CanInsertColumn(EditorWnd& editor) {
    return editor.CanInsertColumn();
}
bool CanRemoveRow(EditorWnd& editor) {
    return editor.CanRemoveRow();
}
bool CanRemoveColumn(EditorWnd& editor) {
    return editor.CanRemoveColumn();
}

// There is no rule to call here: id 0 must be recognised before enabled is used, since calling the
// null pointer would crash.
constexpr ContextMenuItem kSeparator{0, nullptr};

constexpr std::array kItems{
    ContextMenuItem{40008, HasSelection},        // cut
    ContextMenuItem{40009, HasSelection},        // copy
    ContextMenuItem{40010, Always},              // paste
    ContextMenuItem{40011, HasSelection},        // delete
    kSeparator,                                  //
    ContextMenuItem{40014, Always},              // select all
    kSeparator,                                  //
    ContextMenuItem{40042, CanSolve},            // solve
    ContextMenuItem{40044, HasSelectedFormula},  // paste solution
    ContextMenuItem{40043, Always},              // send to Word
    kSeparator,                                  //
    ContextMenuItem{41400, TableCommand<6>},     // align left
    ContextMenuItem{41401, TableCommand<7>},     // align centre
    ContextMenuItem{41402, TableCommand<8>},     // align right
    kSeparator,                                  //
    ContextMenuItem{40025, CanAppendRow},        // add row
    ContextMenuItem{40030, CanAppendColumn},     // add column
    ContextMenuItem{40027, CanInsertRow},        // insert row
    ContextMenuItem{40026, CanInsertColumn},     // insert column
    ContextMenuItem{40028, CanRemoveRow},        // remove row
    ContextMenuItem{40029, CanRemoveColumn},     // remove column
};

}  // namespace

std::span<const ContextMenuItem> ContextMenuItems() {
    return kItems;
}

// With a parent given, the menu belongs to it as a Qt child and also to the returned pointer, so
// the caller must let go of the menu before the parent is destroyed, or it would be deleted twice.
std::unique_ptr<QMenu> BuildEditorContextMenu(EditorWnd& editor, const LanguageLoader& strings,
                                              std::function<void(int id)> dispatch,
                                              QWidget* parent) {
    auto menu = std::make_unique<QMenu>(parent);
    for (const ContextMenuItem& item : kItems) {
        if (item.id == 0) {
            menu->addSeparator();
            continue;
        }
        // Every item is also a menu-bar command and is labelled like it.
        const CommandSpec* command = FindMenuCommand(item.id);
        // An id without a menu command gets an empty label but keeps its place in the menu.
        QAction* action = menu->addAction(
            command ? MenuText(strings, command->key, u"", command->fallback) : QString());
        action->setData(item.id);
        action->setEnabled(item.enabled(editor));
        const int id = item.id;
        // The lambda holds its own copies of dispatch and id, so it still works after this
        // function has returned; the connection ends with the menu.
        QObject::connect(action, &QAction::triggered, menu.get(), [dispatch, id] { dispatch(id); });
    }
    return menu;
}
