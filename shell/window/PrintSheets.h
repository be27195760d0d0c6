#pragma once

class DeviceContext;
class PrinterDeviceContext;

// The sheets of a print job whose document the caller has started: a context to draw on and the
// page brackets around each sheet.
class PrintSheets {
public:
    virtual ~PrintSheets() = default;
    virtual DeviceContext& Context() = 0;
    virtual bool StartPage() = 0;
    virtual bool EndPage() = 0;
};

// The sheets of a printer or PDF writer.
class PrinterSheets : public PrintSheets {
public:
    explicit PrinterSheets(PrinterDeviceContext& dc) : dc_(dc) {}
    DeviceContext& Context() override;
    bool StartPage() override;
    bool EndPage() override;

private:
    PrinterDeviceContext& dc_;
};
