#include "pictures/PlotObjects.h"

#include <memory>

#include "document/ExtObjectFactory.h"

namespace {

// Readers make a plot with these values, then load it.
std::unique_ptr<Editor::ExtObject> MakeGraphObject(const Editor::ExtObjectContext&) {
    return std::make_unique<Editor::GraphObject>(0.3, 0.6, 1, 0);
}

}  // namespace

void RegisterPlotObjects(Editor::ScreenSizeSource screenSize) {
    Editor::SetPlotScreenSize(std::move(screenSize));
    Editor::ExtObjectFactory::Instance().Register(Editor::kGraphObject, &MakeGraphObject);
}
