// The HTML writer's embedded objects: each is drawn into a JPEG file beside the document (or in
// the session's folder for the clipboard) and referenced by an "img" element; numbered formulas
// and captioned pictures become small tables.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "convert/HTMLConverter2.h"
#include "convert/HtmlMarkup.h"
#include "document/flow/ExtObject.h"
#include "document/objects/FormulaObject.h"
#include "document/objects/ScribedExtObject.h"
#include "document/objects/ScribedFormulaObject.h"
#include "pictures/PictureNumbers.h"
#include "platform/ExportFolder.h"
#include "platform/Utf16.h"

namespace {

constexpr int kJpegFormat = 2;
constexpr char16_t kFolderSuffix[] = u"_files";

std::u16string AfterLastSlash(const std::u16string& path) {
    const size_t slash = path.rfind(u'/');
    return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

// Up to and with the last slash; empty for a bare file name.
std::u16string UpToLastSlash(const std::u16string& path) {
    const size_t slash = path.rfind(u'/');
    return slash == std::u16string::npos ? std::u16string() : path.substr(0, slash + 1);
}

// The bytes of a picture file just written; false when it cannot be read whole.
bool ReadPictureFile(const std::u16string& path, std::vector<uint8_t>* bytes) {
    std::ifstream file(Utf16ToUtf8(path), std::ios::binary);
    if (!file) return false;
    bytes->assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad() && !bytes->empty();
}

}  // namespace

void HTMLConverter2::SetHTMLPictureFolder(const std::u16string& path, const std::u16string& name,
                                          bool clipboard) {
    if (clipboard) {
        // The session's own folder: an absolute address, as the receiving program has no base.
        const std::u16string folder = UpToLastSlash(clipboardPicturePrefix_);
        pictureFolderPath_ = folder.empty() ? folder : folder.substr(0, folder.size() - 1);
        pictureFolderName_ = u"file://" + EncodeUrlPath(pictureFolderPath_);
        pictureNamePrefix_ = AfterLastSlash(clipboardPicturePrefix_);
        return;
    }
    // The extension is cut from the file name alone: a "." in a folder name is no extension.
    const std::u16string file = AfterLastSlash(name.empty() ? path : name);
    const size_t dot = file.rfind(u'.');
    const std::u16string folderName =
        (dot == std::u16string::npos ? file : file.substr(0, dot)) + kFolderSuffix;
    pictureFolderPath_ = path.empty() ? std::u16string() : UpToLastSlash(path) + folderName;
    pictureFolderName_ = EncodeUrlPath(folderName);
    pictureNamePrefix_.clear();
}

bool HTMLConverter2::NextHTMLPicture(HtmlPicture* picture) {
    // The pictures of a file go only into a folder of the user's own (a clipboard's into the
    // session's private one).
    if (pictureFolderPath_.empty() || !MakeExportFolder(Utf16ToUtf8(pictureFolderPath_))) {
        return false;
    }
    const int32_t number = Editor::TakePictureNumber();
    if (number < 0) return false;
    const std::u16string file = pictureNamePrefix_ + DecimalText(number) + u".jpg";
    picture->path = pictureFolderPath_ + u"/" + file;
    picture->source = pictureFolderName_ + u"/" + EncodeUrlPath(file);
    return true;
}

void HTMLConverter2::WriteHTMLImage(Editor::ExtObject& object, const HtmlPicture& picture,
                                    bool withDescent, bool clipboard) {
    // A picture that could not be written is left out rather than referred to.
    if (!object.RenderToPicture(picture.path, 0, 0, kJpegFormat, 1.0)) return;
    std::u16string source = picture.source;
    if (clipboard) {
        // The clipboard's HTML carries its pictures: the program it is pasted into reads them
        // there, also after this session's temporary files are gone.
        std::vector<uint8_t> bytes;
        const bool read = ReadPictureFile(picture.path, &bytes);
        std::remove(Utf16ToUtf8(picture.path).c_str());
        if (!read) return;
        source = u"data:image/jpeg;base64," + Base64(bytes);
    }
    std::u16string image = u"<img src=\"" + source + u"\"";
    if (const auto* formula = dynamic_cast<const Editor::FormulaObject*>(&object)) {
        // Its TeX, from which a reader that knows the class builds the formula again.
        image += u" class=\"tex\" alt=\"" + EscapeHtml(FormulaTeX(*formula)) + u"\"";
    }
    if (withDescent) {
        image += u" style=\"vertical-align: -" + DecimalText(object.GetDescent()) + u"px\"";
    }
    image += u">";
    WriteString(image);
}

void HTMLConverter2::WriteHTMLObject(Editor::ExtObject& object, bool clipboard) {
    HtmlPicture picture;
    if (!NextHTMLPicture(&picture)) return;
    switch (object.GetType()) {
        case Editor::kFormulaObject:
            WriteHTMLImage(object, picture, true, clipboard);
            return;
        case Editor::kImageObject:
        case Editor::kGraphObject:
        case Editor::kAxisObject:
            WriteHTMLImage(object, picture, false, clipboard);
            return;
        default:
            break;
    }
    auto* captioned = dynamic_cast<Editor::ScribedExtObject*>(&object);
    if (!captioned) return;
    const std::u16string size =
        HtmlAttribute(u"height", object.GetHeight()) + HtmlAttribute(u"width", object.GetWidth());
    Editor::ExtObject* inner = captioned->GetInner();
    const Editor::Text* caption = captioned->GetCaption();
    auto writeCaption = [&] {
        WriteString(u"<td>");
        if (caption) WriteHTMLParagraph(*caption, clipboard);
        WriteString(u"</td>");
    };

    if (object.GetType() == Editor::kScribedImageObject) {
        WriteString(u"<table border" + size + u" rows=\"2\" cols=\"1\">");
        auto writePictureRow = [&] {
            WriteString(std::u16string(kHtmlLineBreak) + u"<tr>" + kHtmlLineBreak +
                        u"<td align=\"middle\" valign=\"middle\">");
            if (inner) WriteHTMLImage(*inner, picture, false, clipboard);
            WriteString(u"</td></tr>");
        };
        auto writeCaptionRow = [&] {
            WriteString(std::u16string(kHtmlLineBreak) + u"<tr>");
            writeCaption();
            WriteString(u"</tr>");
        };
        // The caption stands on the side of the picture that the document shows it on.
        if (captioned->GetCaptionSide()) {
            writePictureRow();
            writeCaptionRow();
        } else {
            writeCaptionRow();
            writePictureRow();
        }
        WriteString(u"</table>");
        return;
    }

    auto* numbered = dynamic_cast<Editor::ScribedFormulaObject*>(&object);
    if (!numbered) return;
    WriteString(u"<table" + size + u" rows=\"1\" cols=\"2\">" + kHtmlLineBreak + u"<tr>");
    const int numberStyle = numbered->GetFormulaAlignment();
    if (captioned->GetCaptionSide()) {
        writeCaption();
        WriteString(kHtmlLineBreak);
        if (inner) WriteHTMLImageCell(*inner, numberStyle, clipboard, picture);
    } else {
        if (inner) WriteHTMLImageCell(*inner, numberStyle, clipboard, picture);
        WriteString(kHtmlLineBreak);
        writeCaption();
    }
    WriteString(u"</tr></table>");
}

void HTMLConverter2::WriteHTMLImageCell(Editor::ExtObject& formula, int numberStyle, bool clipboard,
                                        const HtmlPicture& picture) {
    WriteString(std::u16string(kHtmlLineBreak) + u"<td align=\"" + AlignmentName(numberStyle, 1) +
                u"\">");
    WriteHTMLImage(formula, picture, true, clipboard);
    WriteString(u"</td>");
}
