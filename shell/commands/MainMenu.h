#pragma once

#include <string_view>
#include <vector>

#include "shell/commands/CommandActions.h"
#include "shell/language/LanguageLoader.h"

class QMenu;
class QMenuBar;

// The main menu built from its layout table over the command actions; the titles of the menus
// and submenus relabelled from the UI strings by their keys. F10 opens the first menu.
class MainMenu {
public:
    MainMenu(QMenuBar& bar, const CommandActions& actions);

    void Relabel(const LanguageLoader& strings);
    // The menu or submenu with the title key, or null.
    QMenu* Submenu(std::u16string_view key) const;

private:
    struct Titled {
        QMenu* menu;
        std::u16string_view key;
        std::u16string_view fallback;
    };
    std::vector<Titled> menus_;
};
