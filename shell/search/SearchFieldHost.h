#pragma once

class LanguageLoader;
class SearchWnd;

// What the window of a find or replace field asks of the dialog that holds it: which field is
// active, the commands it hands on, and the UI strings of its menu.
class SearchFieldHost {
public:
    virtual ~SearchFieldHost() = default;
    virtual SearchWnd* ActiveField() const = 0;
    virtual void SetActiveField(SearchWnd* field) = 0;
    // A command for the main window (accelerators, the field's menu).
    virtual void RunMainCommand(int id) = 0;
    virtual void FindNext() = 0;
    virtual const LanguageLoader& Strings() const = 0;
};
