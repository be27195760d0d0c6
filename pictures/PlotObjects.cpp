/*
 * Lets the document model make plots and number lines from their type codes. Each maker ignores
 * the context it is given and returns a new object owned by the caller; registration hands both
 * makers to the one shared factory.
 */
#include "pictures/PlotObjects.h"

#include <memory>

#include "document/flow/ExtObjectFactory.h"
#include "pictures/AxisObject.h"

namespace {

// Readers make a plot with these values, then load it.
std::unique_ptr<Editor::ExtObject> MakeGraphObject(const Editor::ExtObjectContext&) {
    return std::make_unique<Editor::GraphObject>(0.3, 0.6, 1, 0);
}

std::unique_ptr<Editor::ExtObject> MakeAxisObject(const Editor::ExtObjectContext&) {
    return std::make_unique<Editor::AxisObject>();
}

}  // namespace

void RegisterPlotObjects(Editor::ScreenSizeSource screenSize) {
    Editor::SetPlotScreenSize(std::move(screenSize));
    Editor::ExtObjectFactory& factory = Editor::ExtObjectFactory::Instance();
    factory.Register(Editor::kGraphObject, &MakeGraphObject);
    factory.Register(Editor::kAxisObject, &MakeAxisObject);
}
