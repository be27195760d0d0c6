#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "formula/frame/MECompound.h"
#include "formula/interface/ElementLimits.h"
#include "formula/interface/ElementType.h"
#include "formula/record/ElementRecord.h"
#include "formula/row/MESequence.h"
#include "formula/row/MESymbol.h"
#include "platform/MemoryStream.h"
#include "platform/RecordReader.h"
#include "support/RecordBytes.h"

// Edits that would build a formula its own reader refuses are refused where the tree changes:
// the call answers so and nothing changes. Each case is tried at the limit and just below it.
namespace {

using formulatest::Bytes;
using formulatest::kRecordVersion;
using formulatest::Saved;

constexpr int kFull = ElementLimits::kMaxRowChildren;

void Append(Bytes& bytes, std::initializer_list<uint8_t> more) {
    bytes.insert(bytes.end(), more);
}

void AppendCount(Bytes& bytes, int32_t n) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(n >> shift));
}

// Records without layout: a row opening with its child count, a plain letter, a prime.
Bytes RowOf(int count) {
    Bytes bytes{'S'};
    AppendCount(bytes, count);
    return bytes;
}

Bytes Letters(int count) {
    Bytes bytes = RowOf(count);
    for (int i = 0; i < count; ++i) Append(bytes, {'s', 'a', 0});
    return bytes;
}

Bytes LettersThenPrime(int count) {
    Bytes bytes = RowOf(count);
    for (int i = 1; i < count; ++i) Append(bytes, {'s', 'a', 0});
    Append(bytes, {'s', 0, 0, MESymbol::kStylePrime, 0, 0, 0});
    return bytes;
}

// A sine whose exponent holds count letters, of x.
Bytes SineWithExponent(int count) {
    Bytes bytes = RowOf(1);
    Append(bytes, {'T'});
    AppendCount(bytes, ElementType::kSin);
    Append(bytes, {'P'});
    Bytes exponent = Letters(count);
    bytes.insert(bytes.end(), exponent.begin(), exponent.end());
    Bytes argument = RowOf(1);
    Append(argument, {'s', 'x', 0});
    bytes.insert(bytes.end(), argument.begin(), argument.end());
    return bytes;
}

// Fractions nested in each other's numerators, with empty denominators, as the root's only
// child; the innermost numerator holds x or nothing. The innermost numerator of n fractions
// lies 2n levels deep.
Bytes Fractions(int n, bool x) {
    Bytes bytes = RowOf(1);
    for (int i = 0; i < n; ++i) {
        Append(bytes, {'F'});
        Bytes numerator = RowOf(i + 1 < n || x ? 1 : 0);
        bytes.insert(bytes.end(), numerator.begin(), numerator.end());
    }
    if (x) Append(bytes, {'s', 'x', 0});
    for (int i = 0; i < n; ++i) {
        Bytes denominator = RowOf(0);
        bytes.insert(bytes.end(), denominator.begin(), denominator.end());
    }
    return bytes;
}

// Rows nested directly in rows down to an empty one that lies `depth` levels deep.
Bytes Rows(int depth) {
    Bytes bytes;
    for (int i = 0; i < depth; ++i) {
        Bytes row = RowOf(1);
        bytes.insert(bytes.end(), row.begin(), row.end());
    }
    Bytes innermost = RowOf(0);
    bytes.insert(bytes.end(), innermost.begin(), innermost.end());
    return bytes;
}

// A system of two rows of letters; the caret stands at the start of the second.
Bytes System(int upper, int lower) {
    Bytes bytes = RowOf(1);
    Append(bytes, {'E'});
    AppendCount(bytes, 0);
    AppendCount(bytes, 2);
    for (int count : {upper, lower}) {
        Bytes row = Letters(count);
        bytes.insert(bytes.end(), row.begin(), row.end());
    }
    return bytes;
}

std::unique_ptr<MESequence> Read(const Bytes& bytes, bool layout = false) {
    MemoryStream stream(bytes);
    RecordReader reader(stream);
    auto root = std::make_unique<MESequence>(nullptr);
    const bool ok =
        ElementRecord::ReadRow(reader, *root, kRecordVersion, layout) && reader.Remaining() == 0;
    EXPECT_TRUE(ok) << "the reader refuses the formula";
    return root;
}

// Every record of the formula, with and without layout, loads again to the same bytes.
void ExpectSavesAndLoadsAgain(const MESequence& root, const std::string& name) {
    for (bool layout : {false, true}) {
        const Bytes bytes = Saved(root, layout);
        EXPECT_EQ(Saved(*Read(bytes, layout), layout), bytes) << name;
    }
}

// The caret goes down the first part of every compound element on its way.
void EnterInnermost(MESequence& root) {
    MEObject* element = &root;
    while (element) {
        if (auto* row = dynamic_cast<MESequence*>(element)) {
            element = row->GetAt(row->GetCaret());
        } else if (auto* compound = dynamic_cast<MECompound*>(element)) {
            compound->SetCaret(1);
            element = compound->GetPart(1);
        } else {
            break;
        }
    }
}

ElementList Symbols(int count) {
    ElementList list;
    for (int i = 0; i < count; ++i) {
        auto symbol = std::make_unique<MESymbol>(nullptr);
        symbol->SetCode(u'y');
        list.push_back(std::move(symbol));
    }
    return list;
}

// The root's first child, copied out as a fragment to paste.
ElementList FragmentOf(const Bytes& formula) {
    ElementList list;
    list.push_back(Read(formula)->GetAt(0)->Clone());
    return list;
}

using Prepare = std::function<void(MESequence&)>;
using Edit = std::function<bool(MESequence&)>;

struct Case {
    const char* name;
    Bytes atLimit;
    Bytes below;
    Prepare prepare;
    Edit edit;
};

void CaretToEnd(MESequence& root) {
    root.SetCaretToEnd();
    root.SetAnchorToEnd();
}

bool TypeX(MESequence& root) {
    return root.TypeChar(u'x', 0, nullptr) != 0;
}

// A paste that is refused leaves its elements with the caller.
Edit PasteOf(std::function<ElementList()> make) {
    return [make](MESequence& root) {
        ElementList list = make();
        const size_t count = list.size();
        const bool taken = root.Paste(list);
        EXPECT_EQ(list.size(), taken ? 0 : count);
        return taken;
    };
}

TEST(EditLimitsTest, EditsStopAtTheLimitsTheReaderKeeps) {
    const Prepare none = [](MESequence&) {};
    const Prepare enter = EnterInnermost;
    const int cap = ElementLimits::kMaxNestingDepth;
    const std::vector<Case> cases = {
        // A row loaded with as many children as a row may hold.
        {"typing into a full row", Letters(kFull), Letters(kFull - 1), none, TypeX},
        {"primes lengthening a prime in a full row", LettersThenPrime(kFull),
         LettersThenPrime(kFull - 1), CaretToEnd,
         [](MESequence& r) { return r.TypeChar(u'\'', 0, nullptr) != 0; }},
        {"a prime after a sine whose exponent is full", SineWithExponent(kFull),
         SineWithExponent(kFull - 1), CaretToEnd,
         [](MESequence& r) { return r.TypeChar(u'\'', 0, nullptr) != 0; }},
        {"pasting into a full row", Letters(kFull), Letters(kFull - 1), CaretToEnd,
         PasteOf([] { return Symbols(1); })},
        {"pasting two where one fits", Letters(kFull - 1), Letters(kFull - 2), CaretToEnd,
         PasteOf([] { return Symbols(2); })},
        {"pasting two over one selected", Letters(kFull), Letters(kFull - 1),
         [](MESequence& r) {
             r.SetCaretToEnd();
             r.SetAnchor(r.GetCount() - 1);
         },
         PasteOf([] { return Symbols(2); })},
        {"inserting a fraction into a full row", Letters(kFull), Letters(kFull - 1), CaretToEnd,
         [](MESequence& r) { return r.Insert(MEObjectParameter(ElementType::kFraction)); }},
        {"inserting a ready element into a full row", Letters(kFull), Letters(kFull - 1),
         CaretToEnd, [](MESequence& r) { return r.InsertObject(std::move(Symbols(1).front())); }},
        {"joining two rows of a system", System(kFull / 2 + 1, kFull / 2),
         System(kFull / 2, kFull / 2), [](MESequence& r) { r.GetAt(0)->SetCaret(2); },
         [](MESequence& r) {
             r.Backspace();
             return static_cast<MECompound*>(r.GetAt(0))->GetPartCount() == 1;
         }},

        // Rows that may hold nothing, nested past the cap: the innermost numerator of 128
        // fractions lies at the cap, of 127 two levels above it.
        {"typing into the innermost numerator", Fractions(cap / 2, false),
         Fractions(cap / 2 - 1, false), enter, TypeX},
        {"typing into a row at the cap", Rows(cap), Rows(cap - 1), enter, TypeX},
        {"pasting into the innermost numerator", Fractions(cap / 2, false),
         Fractions(cap / 2 - 1, false), enter, PasteOf([] { return Symbols(1); })},
        // A new element's parts lie up to three levels below its row.
        {"inserting a fraction whose parts could hold nothing", Rows(cap - 3), Rows(cap - 4), enter,
         [](MESequence& r) { return r.Insert(MEObjectParameter(ElementType::kFraction)); }},
        // The fragment's x lies 2 x 127 - 1 levels below its outermost fraction.
        {"pasting a fragment that would nest past the cap", Rows(2), Rows(1), enter, PasteOf([] {
             return FragmentOf(Fractions(ElementLimits::kMaxNestingDepth / 2 - 1, true));
         })},
        // Brackets put the selection two levels deeper.
        {"wrapping a selection in brackets", Fractions(cap / 2 - 1, true),
         Fractions(cap / 2 - 2, true), [](MESequence& r) { r.SelectAllToEnd(); },
         [](MESequence& r) { return r.TypeChar(u'(', 0, nullptr) != 0; }},
    };
    for (const Case& c : cases) {
        for (bool limit : {true, false}) {
            const std::string name = std::string(c.name) + (limit ? " at the limit" : " below it");
            std::unique_ptr<MESequence> root = Read(limit ? c.atLimit : c.below);
            c.prepare(*root);
            const Bytes before = Saved(*root, true);
            const bool done = c.edit(*root);
            EXPECT_EQ(done, !limit) << name;
            if (limit) {
                EXPECT_EQ(Saved(*root, true), before) << name;
            } else {
                EXPECT_NE(Saved(*root, true), before) << name;
                ExpectSavesAndLoadsAgain(*root, name);
            }
        }
    }
}

// A typed function name takes the element after it as its argument, two levels deeper; where
// that would pass the cap the letters stay letters.
TEST(EditLimitsTest, FunctionNamesTakeNoArgumentTooDeep) {
    const int cap = ElementLimits::kMaxNestingDepth;
    for (int n : {cap / 2 - 1, cap / 2 - 2}) {
        std::unique_ptr<MESequence> root = Read(Fractions(n, true));
        ElementList letters;
        for (char16_t c : std::u16string_view(u"sin")) {
            auto symbol = std::make_unique<MESymbol>(nullptr);
            symbol->SetCode(c);
            letters.push_back(std::move(symbol));
        }
        ASSERT_TRUE(root->PasteHere(letters));
        const Bytes before = Saved(*root, true);
        root->RecognizeFunctionNames(nullptr);
        const bool recognised = root->GetAt(0)->GetType() == ElementType::kSin;
        EXPECT_EQ(recognised, n < cap / 2 - 1) << n;
        if (recognised) {
            ExpectSavesAndLoadsAgain(*root, "sin");
        } else {
            EXPECT_EQ(Saved(*root, true), before);
        }
    }
}

}  // namespace
