#pragma once

class EditorWnd;
class QPageLayout;
class QPrinter;
class QWidget;

// The print dialog: the printer (or "print to file", a PDF) and the pages, from 1 to the
// document's page count.
class PrintDialogService {
public:
    virtual ~PrintDialogService() = default;
    // False when the user cancelled; otherwise the printer is set up and first..last chosen.
    virtual bool Choose(QPrinter& printer, int pageCount, int* firstPage, int* lastPage) = 0;
};

// The desktop's print dialog.
class QtPrintDialogService : public PrintDialogService {
public:
    explicit QtPrintDialogService(QWidget* parent) : parent_(parent) {}
    bool Choose(QPrinter& printer, int pageCount, int* firstPage, int* lastPage) override;

private:
    QWidget* parent_;
};

// The resolution at which a screen page of pageWidth x pageHeight pixels fills the printable
// area of the page layout as far as it can without leaving it, keeping its proportions: pages
// are laid out in screen pixels and the printer scales them, so that any printer breaks the
// lines as the screen does.
int ScreenPageResolution(const QPageLayout& layout, int pageWidth, int pageHeight);

// The print command: the dialog, then the chosen pages as the job "test doc". Answers the sheets
// printed; 0 when the user cancelled or the printer failed.
int RunPrintCommand(EditorWnd& window, PrintDialogService& dialog, QPrinter& printer);
