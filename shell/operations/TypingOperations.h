#pragma once

#include <optional>

#include "shell/operations/FragmentOperations.h"

// A typed character; 13 is Enter, which splits the paragraph. Inv is set for a character that
// is not a letter or digit typed under a complex-script keyboard; SpecChar is its symbol style
// (0 for ordinary typing).
class TypeTextOperation : public EditorOperation {
public:
    TypeTextOperation() = default;
    TypeTextOperation(char16_t wChar, bool inv, int specChar)
        : wChar_(wChar), inv_(inv), specChar_(specChar) {}

    int GetKind() const override { return kTypeTextOperation; }
    char16_t GetChar() const override { return wChar_; }
    int GetInv() const override { return inv_ ? 1 : 0; }
    int GetSpecChar() const override { return specChar_; }
    const TextFormat* GetTextFormatBefore() const override {
        return formatBefore_ ? &*formatBefore_ : nullptr;
    }
    void NoteTextFormatBefore(const TextFormat& format) override { formatBefore_ = format; }

protected:
    void WriteOwnFields(RecordWriter& writer, int formatVersion) const override;
    bool ReadOwnFields(RecordReader& reader, int formatVersion,
                       const ReplayContext& context) override;

private:
    char16_t wChar_ = 0;
    bool inv_ = false;
    int specChar_ = 0;
    std::optional<TextFormat> formatBefore_;
};

// The Delete key, or a selection deleted: the fragment is the content removed.
class TypeDeleteOperation : public FragmentOperation {
public:
    int GetKind() const override { return kTypeDeleteOperation; }
};

// The Backspace key.
class TypeBackspaceOperation : public TypeDeleteOperation {
public:
    int GetKind() const override { return kTypeBackspaceOperation; }
};
