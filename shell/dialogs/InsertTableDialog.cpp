/*
 * Asks for a table's size in one or two drop-down lists that start from the environment's
 * remembered values. accept() reads the lists, refuses a size that IsTableSizeAccepted() turns
 * down, and otherwise stores it in both the dialog and the environment before closing. Columns are
 * remembered apart for dialogs with and without rows, so neither kind overwrites the other's.
 */
#include "shell/dialogs/InsertTableDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "shell/config/AppEnvironment.h"
#include "shell/dialogs/DialogUnits.h"
#include "shell/dialogs/NumberComboBox.h"
#include "shell/language/LanguageLoader.h"
#include "shell/language/MenuText.h"

namespace {

// The size of the dialog's template, in dialog units: the least it takes.
constexpr QSize kTemplateSize(154, 76);

constexpr int kLargestSide = 21;

QComboBox* SizeBox(QWidget* parent, int selected) {
    auto* box = new NumberComboBox(1, kLargestSide, parent);
    // The entries start at 1, so a size sits at index size - 1. A remembered size out of range is
    // pulled in: 30 selects 21, at index 20.
    box->setCurrentIndex(std::clamp(selected, 1, kLargestSide) - 1);
    return box;
}

}  // namespace

bool IsTableSizeAccepted(int rows, int columns) {
    return rows != 1 || columns != 1;
}

TableDialog::TableDialog(QWidget* parent, const LanguageLoader& strings, const QString& title,
                         bool withRows, AppEnvironment& environment)
    : QDialog(parent),
      environment_(environment),
      withRows_(withRows),
      rows_(environment.GetTableRows()),
      columns_(withRows ? environment.GetTableColumns() : environment.GetTableColumnsAlone()) {
    setWindowTitle(title);
    auto* grid = new QGridLayout(this);
    // Without rows the box stays null, and every use of it must check withRows_ first.
    if (withRows_) {
        rowsBox_ = SizeBox(this, rows_);
        grid->addWidget(new QLabel(ToQString(strings.GetString(u"TableDialogRowsNumber")), this), 0,
                        0);
        grid->addWidget(rowsBox_, 0, 1);
    }
    columnsBox_ = SizeBox(this, columns_);
    grid->addWidget(new QLabel(ToQString(strings.GetString(u"TableDialogColsNumber")), this), 1, 0);
    grid->addWidget(columnsBox_, 1, 1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TableDialog::accept);
    grid->addWidget(ok, 2, 0, 1, 2, Qt::AlignHCenter);
    FitDialogToContent(*this, kTemplateSize);
}

void TableDialog::accept() {
    const int rows = withRows_ ? rowsBox_->currentIndex() + 1 : rows_;
    const int columns = columnsBox_->currentIndex() + 1;
    // Returning before anything is stored leaves the dialog open and the old sizes in place.
    if (!IsTableSizeAccepted(rows, columns)) return;
    rows_ = rows;
    columns_ = columns;
    environment_.SetTableRows(rows_);
    if (withRows_) {
        environment_.SetTableColumns(columns_);
    } else {
        environment_.SetTableColumnsAlone(columns_);
    }
    QDialog::accept();
}
