#pragma once

#include <QMainWindow>

// The editor's main window.
class MainWnd : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWnd(QWidget* parent = nullptr);
};
