#pragma once

#include <QDialog>

class AppEnvironment;
class LanguageLoader;
class QComboBox;

// The size of a new table, matrix or series table: rows (unless the dialog has none) and columns,
// 1 to 21 each, starting from the sizes the environment remembers for the run. OK is refused
// while the size is one row by one column; an accepted size is remembered for the next time.
class TableDialog : public QDialog {
public:
    TableDialog(QWidget* parent, const LanguageLoader& strings, const QString& title, bool withRows,
                AppEnvironment& environment);

    int Rows() const { return rows_; }
    int Columns() const { return columns_; }

    void accept() override;

private:
    AppEnvironment& environment_;
    bool withRows_;
    int rows_;
    int columns_;
    QComboBox* rowsBox_ = nullptr;
    QComboBox* columnsBox_ = nullptr;
};

// Whether the dialog may end with this size: one row by one column is no table.
bool IsTableSizeAccepted(int rows, int columns);
