#pragma once

#include <string>
#include <utility>

#include "document/flow/EditorOperation.h"
#include "formula/interface/MEObjectParameter.h"

using CreateObjectParameter = EditorOperation::CreateObjectParameter;

// An embedded object created: kind 1 formula, 2 picture (its file's path, the temporary-file
// prefix and the picture's number), 5 numbered formula (first int: its number style), 6
// captioned picture (second int: its caption side). The texts stay empty for other kinds.
class CreateObjectOperation : public EditorOperation {
public:
    CreateObjectOperation() = default;
    CreateObjectOperation(int kind, std::u16string path, std::u16string folder,
                          std::u16string baseName, int numberSide, int captionSide)
        : parameter_{kind,       std::move(path), std::move(folder), std::move(baseName),
                     numberSide, captionSide} {}

    int GetKind() const override { return kCreateObjectOperation; }
    CreateObjectParameter GetParameter() const { return parameter_; }
    CreateObjectParameter GetCreateParameter() const override { return parameter_; }

protected:
    void WriteOwnFields(RecordWriter& writer, int formatVersion) const override;
    bool ReadOwnFields(RecordReader& reader, int formatVersion,
                       const ReplayContext& context) override;

private:
    CreateObjectParameter parameter_;
};

// Insert Table.
class CreateTableOperation : public EditorOperation {
public:
    CreateTableOperation() = default;
    CreateTableOperation(int cols, int rows) : cols_(cols), rows_(rows) {}

    int GetKind() const override { return kCreateTableOperation; }
    int GetCols() const override { return cols_; }
    int GetRows() const override { return rows_; }

protected:
    void WriteOwnFields(RecordWriter& writer, int formatVersion) const override;
    bool ReadOwnFields(RecordReader& reader, int formatVersion,
                       const ReplayContext& context) override;

private:
    int cols_ = 3;
    int rows_ = 3;
};

// A formula element inserted from a palette or a shortcut.
class InsertMEObjectOperation : public EditorOperation {
public:
    InsertMEObjectOperation() = default;
    explicit InsertMEObjectOperation(MEObjectParameter parameter)
        : parameter_(std::move(parameter)) {}

    int GetKind() const override { return kInsertMEObjectOperation; }
    MEObjectParameter GetParameter() const { return parameter_; }
    MEObjectParameter GetElementParameter() const override { return parameter_; }

protected:
    void WriteOwnFields(RecordWriter& writer, int formatVersion) const override;
    bool ReadOwnFields(RecordReader& reader, int formatVersion,
                       const ReplayContext& context) override;

private:
    MEObjectParameter parameter_;
};

// A formula replaced by the record's object copy; only a journal replay makes one.
class ChangeFormulaObjectOperation : public EditorOperation {
public:
    int GetKind() const override { return kChangeFormulaObjectOperation; }
};
