#include "document/NotBuilt.h"
#include "document/Table.h"

// Operations of the table block still to be built.

namespace Editor {

void Table::HitTest(DeviceContext*, int, int, int, int, int, int*) {
    NotBuilt("Table::HitTest");
}

int Table::GetContentWidth() {
    NotBuilt("Table::GetContentWidth");
}

std::unique_ptr<ElementDrawState> Table::CreateDrawState() {
    NotBuilt("Table::CreateDrawState");
}

int Table::Recalc(DeviceContext*, int*, int*, int, int) {
    NotBuilt("Table::Recalc");
}

void Table::BeginStepRecalc() {
    NotBuilt("Table::BeginStepRecalc");
}

bool Table::StepRecalc(DeviceContext*, ExtObject**, int*) {
    NotBuilt("Table::StepRecalc");
}

int Table::Draw(DeviceContext*, int*, int*, int, int, int, int, int, ElementDrawState*, int, int,
                CVFile*) {
    NotBuilt("Table::Draw");
}

void Table::RecalcAllWithObjects(DeviceContext*, int*, int*, int, int) {
    NotBuilt("Table::RecalcAllWithObjects");
}

void Table::RecalcAll(DeviceContext*, int*, int*, int) {
    NotBuilt("Table::RecalcAll");
}

void Table::GetCaretPosition(int*, int*, int*, int*, int*, int) {
    NotBuilt("Table::GetCaretPosition");
}

void Table::SetWidth(int) {
    NotBuilt("Table::SetWidth");
}

int Table::Save(RecordWriter&, int, const PageSetup*, int) {
    NotBuilt("Table::Save");
}

int Table::Load(RecordReader&, const std::u16string&, int*, int, PageSetup*) {
    NotBuilt("Table::Load");
}

bool Table::AutoFitTable(int) {
    NotBuilt("Table::AutoFitTable");
}

}  // namespace Editor
