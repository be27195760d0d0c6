#include "shell/MainWndStarter.h"

bool MainWndStarter::CreateMainWindow() {
    window_ = std::make_unique<MainWnd>();
    return true;
}

int MainWndStarter::OpenFile(const std::u16string&, const std::u16string&) {
    return 0;
}

void MainWndStarter::ShowMainWindow() {
    if (window_) window_->show();
}
