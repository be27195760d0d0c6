/*
 * Passes the drawing context and both page brackets straight on to the held printer context.
 */
#include "shell/window/PrintSheets.h"

#include "platform/PrinterDeviceContext.h"

DeviceContext& PrinterSheets::Context() {
    return dc_;
}

bool PrinterSheets::StartPage() {
    return dc_.StartPage();
}

bool PrinterSheets::EndPage() {
    return dc_.EndPage();
}
