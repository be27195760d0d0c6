#include <array>
#include <string>
#include <vector>

#include "convert/HTMLConverter2.h"
#include "convert/TexCommand.h"
#include "convert/TexTextOps.h"
#include "document/flow/Layout.h"
#include "document/flow/LayoutElement.h"
#include "formula/interface/ElementType.h"

// The TeX environments: "\begin{name} ... \end{name}" builds a matrix, a system of equations or a
// stack of lines and fills its cells from the text between the separators, "&amp;" (or a bare
// "&", as LaTeX writes it) between cells and "\\" between rows. Elements are built and table
// commands run in the build mode only.

namespace {

using Frame = TeXFrame;

struct Environment {
    std::u16string_view name;
    Frame frame;
    // The matrix's own brackets.
    int bracketFlag = 0;
    // An argument after the name that is read and dropped.
    bool dropsArgument = false;
    // Only when a "{" follows the name's argument directly.
    bool wantsBrace = false;
};

// In test order: a row is taken when the environment's name begins with its name.
constexpr std::array<Environment, 11> kEnvironments = {{
    {u"cases", Frame::kSystem},
    {u"alignat", Frame::kLines, 0, true},
    {u"align", Frame::kLines},
    {u"flalign", Frame::kLines},
    {u"array", Frame::kMatrix, 0, true, true},
    {u"array", Frame::kLines},
    {u"matrix", Frame::kMatrix},
    {u"pmatrix", Frame::kMatrix, 1},
    {u"bmatrix", Frame::kMatrixInBrackets},
    {u"vmatrix", Frame::kMatrixInAbs},
    {u"Vmatrix", Frame::kMatrixInAbs},
}};

// Square brackets on both sides.
constexpr uint16_t kSquareBrackets = 0x32;

bool CountsColumns(Frame frame) {
    return frame != Frame::kSystem && frame != Frame::kLines;
}

}  // namespace

bool HTMLConverter2::EndsWithCellSeparator(std::u16string_view source, int32_t position) const {
    return TeXEndsWithBefore(source, position, u"&amp;") ||
           (texEnvironmentDepth_ > 0 && TeXEndsWithBefore(source, position, u"&"));
}

void HTMLConverter2::BuildTeXEnvironmentFrame(TeXFrame frame, int bracketFlag) {
    MEObjectParameter matrix(ElementType::kMatrix);
    matrix.Flag = bracketFlag;
    matrix.Rows = 1;
    matrix.Columns = 1;
    switch (frame) {
        case Frame::kSystem:
            InsertMEObject(MEObjectParameter(ElementType::kSystem));
            // A new system has two rows: it keeps one.
            if (layout_) layout_->Delete(nullptr, nullptr);
            return;
        case Frame::kLines:
            InsertMEObject(MEObjectParameter(ElementType::kLines));
            return;
        case Frame::kMatrixInBrackets: {
            MEObjectParameter brackets(ElementType::kBrackets);
            brackets.Kind = kSquareBrackets;
            InsertMEObject(std::move(brackets));
            break;
        }
        case Frame::kMatrixInAbs:
            InsertMEObject(MEObjectParameter(ElementType::kAbs));
            break;
        case Frame::kMatrix:
            break;
    }
    InsertMEObject(std::move(matrix));
}

int HTMLConverter2::ParseTeXEnvironment(std::u16string& source, int32_t& position, int mode, int) {
    const bool build = mode == kTeXBuild && layout_;
    const std::u16string name = TakeTeXArgumentText(source, position);
    const Environment* environment = nullptr;
    for (const Environment& candidate : kEnvironments) {
        if (!std::u16string_view(name).starts_with(candidate.name)) continue;
        if (candidate.wantsBrace && !TeXStartsWithAt(source, position, u"{")) continue;
        environment = &candidate;
        break;
    }
    if (!environment) return 0;
    if (build) BuildTeXEnvironmentFrame(environment->frame, environment->bracketFlag);
    if (environment->dropsArgument) TakeTeXArgumentText(source, position);
    SkipTeXSpacing(source, position, /*forward=*/true);

    const bool counting = CountsColumns(environment->frame);
    int columns = 1;
    int column = 1;
    ++texEnvironmentDepth_;
    int result = 1;
    // A separator at the very end leaves nothing to read: the missing end fails below.
    while (static_cast<size_t>(position) < source.size()) {
        if (!ParseTeXLevel(source, position, mode, TeXScope::kAll)) {
            result = 0;
            break;
        }
        if (EndsWithCellSeparator(source, position)) {
            if (build && counting) {
                if (column >= columns) {
                    ++columns;
                    layout_->RunTableCommand(Editor::kAppendColumnCommand, nullptr);
                }
                ++column;
                StepTeXCaret(TeXStep::kRight);
            }
            continue;
        }
        if (!TeXEndsWithBefore(source, position, u"\\\\")) break;
        if (!build) continue;
        if (counting) {
            layout_->RunTableCommand(Editor::kAppendRowCommand, nullptr);
            StepTeXCaret(TeXStep::kDown);
        }
        SkipTeXSpacing(source, position, /*forward=*/true);
        const bool nothingFollows =
            TeXStartsWithAt(source, position, u"\\\\") || TeXWordAt(source, position, u"\\end");
        if (counting) {
            if (nothingFollows) {
                layout_->RunTableCommand(Editor::kRemoveRowCommand, nullptr);
            } else {
                StepTeXCaret(TeXStep::kLeft, column - 1);
                column = 1;
            }
        } else if (!nothingFollows) {
            layout_->NewParagraph(nullptr, 1, nullptr);
        }
    }
    --texEnvironmentDepth_;
    if (!result) return 0;
    if (build) StepTeXCaret(TeXStep::kRight, columns - column);
    if (!TeXEndsWithBefore(source, position, u"\\end")) return 0;
    const std::u16string endName = TakeTeXArgumentText(source, position);
    if (!std::u16string_view(name).starts_with(endName)) return 0;
    if (build) {
        const bool framed = environment->frame == Frame::kMatrixInBrackets ||
                            environment->frame == Frame::kMatrixInAbs;
        StepTeXCaret(TeXStep::kRight, framed ? 2 : 1);
    }
    return 1;
}

// The dispatch entries of these constructs, in test order (TexTables.h).
std::vector<TeXCommand> TeXTables::EnvironmentCommands() {
    using C = HTMLConverter2;
    using B = TeXBlank;
    return TeXCommandsOf({
        {{u"\\begin"}, &C::ParseTeXEnvironment, {}, B::kArgs},
    });
}
