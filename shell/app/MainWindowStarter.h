#pragma once

#include <string>

// What start-up asks of the main window: to be made, to take its first document and to be
// shown.
class MainWindowStarter {
public:
    virtual ~MainWindowStarter() = default;

    // False when the window cannot be made; the program then ends.
    virtual bool CreateMainWindow() = 0;
    // Opens a native document; 0 when it cannot be opened for reading.
    virtual int OpenFile(const std::u16string& path, const std::u16string& displayName) = 0;
    virtual void NewDocument() = 0;
    virtual void ShowMainWindow() = 0;
};
