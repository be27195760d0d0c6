#pragma once

#include <cstdint>
#include <string>

#include "formula/elements/MESpecialLogarithm.h"

// A trigonometric or inverse trigonometric function (type codes 19 to 30): the name with an
// exponent on it and an argument row after it, without brackets.
class METrigFunc : public MESpecLogarithm {
public:
    static constexpr uint8_t kRecordTag = 'T';

    METrigFunc(MEObject* parent, int code, std::u16string name);
    METrigFunc(const METrigFunc& other, MEObject* parent);

    MESequence& GetArgument() const { return Row(1); }

    std::unique_ptr<MEObject> Clone() const override;

protected:
    // The name stands on the argument's baseline.
    int64_t NameTop(int y, int argumentAscent) const override;
    bool WriteFields(RecordWriter& writer, int version, bool layout) const override;
    bool ReadFields(RecordReader& reader, int version, bool layout) override;

private:
    static std::unique_ptr<MEObject> MakePart(int storageIndex, MEObject* element);
};
