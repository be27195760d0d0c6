/*
 * Connects ImageObject to the document's object factory: one function makes an empty picture, for
 * a record to fill, and the other makes one and loads it from a file or address.
 */
#include "pictures/PictureObjects.h"

#include <memory>

#include "document/flow/ExtObjectFactory.h"
#include "pictures/ImageObject.h"

namespace {

std::unique_ptr<Editor::ExtObject> MakeImageObject(const Editor::ExtObjectContext& context) {
    // The empty base name means no backing file until Load assigns a number.
    return std::make_unique<Editor::ImageObject>(context.pictureFolder, std::u16string());
}

std::unique_ptr<Editor::ExtObject> LoadImageObject(const Editor::ExtObjectContext& context,
                                                   const std::u16string& baseName,
                                                   const std::u16string& path, int isUrl) {
    auto picture = std::make_unique<Editor::ImageObject>(context.pictureFolder, baseName);
    // The user has already been notified by then; the unfinished object is destroyed on return.
    if (!picture->LoadFromFileOrUrl(path, isUrl)) return nullptr;
    return picture;
}

}  // namespace

void RegisterPictureObjects(Editor::NextPictureNumber nextPictureNumber) {
    Editor::SetPictureNumberSource(std::move(nextPictureNumber));
    Editor::ExtObjectFactory& factory = Editor::ExtObjectFactory::Instance();
    factory.Register(Editor::kImageObject, &MakeImageObject);
    factory.RegisterPictureLoader(&LoadImageObject);
}
