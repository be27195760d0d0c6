#pragma once

#include <QDialog>
#include <string>

class LanguageLoader;
class QLabel;

// The About box: the program's icon, its name and its file version.
class AboutDialog : public QDialog {
    Q_OBJECT

public:
    // version: the file version, four numbers with dots between.
    AboutDialog(const LanguageLoader& strings, const std::u16string& version,
                QWidget* parent = nullptr);

    QLabel* NameLine() const { return name_; }

private:
    QLabel* name_ = nullptr;
};
