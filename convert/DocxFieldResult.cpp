// Reads an EQ field code back into the formula's characters: switches are dropped, their
// argument lists are joined the way a reader writes the structure on one line.
#include "convert/DocxFieldResult.h"

#include <string>
#include <string_view>

#include "convert/WordSymbolFaces.h"

namespace {

// The face Word gives mathematics, which holds the symbols' Unicode characters; programs without
// it fall back to a face of theirs that has them.
constexpr char16_t kUnicodeMathFace[] = u"Cambria Math";

// Deeper lists than the writer nests are read as plain characters.
constexpr int kMostDepth = 64;

// Characters each with its run format.
struct Styled {
    std::u16string text;
    std::vector<int32_t> formats;

    void Add(char16_t c, int32_t format) {
        text += c;
        formats.push_back(format);
    }
    void Add(std::u16string_view s, int32_t format) {
        for (char16_t c : s) Add(c, format);
    }
    void Add(const Styled& other) {
        text += other.text;
        formats.insert(formats.end(), other.formats.begin(), other.formats.end());
    }
};

bool IsLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}
bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

char16_t ClosingOf(char16_t c) {
    switch (c) {
        case u'(':
            return u')';
        case u'[':
            return u']';
        case u'{':
            return u'}';
        case u'<':
            return u'>';
        default:
            return c;
    }
}

// The switches in front of an argument list.
struct Switches {
    std::u16string first;
    bool up = false;
    bool down = false;
    bool bracket = false;
    // The sign of an integral list: the integral, the sum or the product.
    char16_t sign = u'\u222B';
    std::u16string left;
    std::u16string right;
    bool any = false;
};

class CodeReader {
public:
    explicit CodeReader(const std::vector<DocxField::Piece>& code) {
        for (const DocxField::Piece& piece : code) input_.Add(piece.text, piece.format);
    }

    Styled Read() {
        SkipFieldName();
        Styled out;
        List(out, 0, nullptr);
        return out;
    }

private:
    void SkipFieldName() {
        const std::u16string& t = input_.text;
        while (at_ < t.size() && t[at_] == u' ') ++at_;
        if (t.size() - at_ >= 2 && (t[at_] == u'E' || t[at_] == u'e') &&
            (t[at_ + 1] == u'Q' || t[at_ + 1] == u'q')) {
            at_ += 2;
            while (at_ < t.size() && t[at_] == u' ') ++at_;
        }
    }

    // Reads up to the ")" that closes the list at this depth, the arguments into args when
    // it is a list, into out at the top.
    void List(Styled& out, int depth, std::vector<Styled>* args) {
        const std::u16string& t = input_.text;
        Styled* current = args ? &args->emplace_back() : &out;
        Switches pending;
        while (at_ < t.size()) {
            const char16_t c = t[at_];
            const int32_t format = input_.formats[at_];
            ++at_;
            if (c == u'\\') {
                if (at_ >= t.size()) break;
                if (!IsLetter(t[at_])) {
                    current->Add(t[at_++], format);
                    continue;
                }
                Switch(pending);
                continue;
            }
            if (c == u'(' && depth < kMostDepth) {
                std::vector<Styled> inner;
                List(out, depth + 1, &inner);
                current->Add(Compose(pending, inner, format));
                pending = Switches();
                continue;
            }
            if (c == u')' && args) return;
            if ((c == u',' || c == u';') && args) {
                current = &args->emplace_back();
                continue;
            }
            if (c == u')' || c == u'(') continue;
            current->Add(c, format);
        }
    }

    void Switch(Switches& pending) {
        const std::u16string& t = input_.text;
        const size_t start = at_;
        while (at_ < t.size() && IsLetter(t[at_])) ++at_;
        const std::u16string name(t, start, at_ - start);
        // A switch's number, which may be negative (a raise of -6 points).
        if (at_ + 1 < t.size() && t[at_] == u'-' && IsDigit(t[at_ + 1])) ++at_;
        while (at_ < t.size() && IsDigit(t[at_])) ++at_;
        if (!pending.any) pending.first = name;
        pending.any = true;
        if (name == u"up") pending.up = true;
        if (name == u"do") pending.down = true;
        if (name == u"su") pending.sign = u'\u2211';
        if (name == u"pr") pending.sign = u'\u220F';
        if (name == u"lc" || name == u"rc" || name == u"bc") {
            if (at_ < t.size() && t[at_] == u'\\') ++at_;
            if (at_ >= t.size()) return;
            const char16_t bracket = t[at_++];
            if (name != u"rc") pending.left = std::u16string(1, bracket);
            if (name == u"rc") pending.right = std::u16string(1, bracket);
            if (name == u"bc") pending.right = std::u16string(1, ClosingOf(bracket));
        }
    }

    // An argument of more than one character in parentheses, so that a/b stays readable.
    static Styled Grouped(const Styled& arg, int32_t format) {
        if (arg.text.size() <= 1) return arg;
        Styled out;
        out.Add(u'(', format);
        out.Add(arg);
        out.Add(u')', format);
        return out;
    }

    static Styled Joined(const std::vector<Styled>& args, std::u16string_view between,
                         int32_t format) {
        Styled out;
        bool first = true;
        for (const Styled& arg : args) {
            if (arg.text.empty()) continue;
            if (!first) out.Add(between, format);
            out.Add(arg);
            first = false;
        }
        return out;
    }

    static Styled Compose(const Switches& s, const std::vector<Styled>& args, int32_t format) {
        Styled out;
        if (s.first == u"f" && args.size() == 2) {
            out.Add(Grouped(args[0], format));
            out.Add(u'/', format);
            out.Add(Grouped(args[1], format));
        } else if (s.first == u"r" && !args.empty()) {
            if (args.size() > 1) out.Add(args[0]);
            out.Add(u'\u221a', format);
            out.Add(Grouped(args.back(), format));
        } else if (s.first == u"s" && (s.up || s.down) && !Joined(args, u"", format).text.empty()) {
            out.Add(s.up ? u'^' : u'_', format);
            out.Add(Grouped(Joined(args, u" ", format), format));
        } else if (s.first == u"i" && args.size() == 3) {
            // The sign with its limits as scripts, then what it applies to.
            out.Add(s.sign, format);
            for (size_t limit = 0; limit < 2; ++limit) {
                if (args[limit].text.empty()) continue;
                out.Add(limit == 0 ? u'_' : u'^', format);
                out.Add(Grouped(args[limit], format));
            }
            out.Add(u' ', format);
            out.Add(args[2]);
        } else if (s.first == u"b") {
            const bool plain = s.left.empty() && s.right.empty();
            out.Add(plain ? u"(" : std::u16string_view(s.left), format);
            out.Add(Joined(args, u", ", format));
            out.Add(plain ? u")" : std::u16string_view(s.right), format);
        } else {
            out.Add(Joined(args, u" ", format));
        }
        return out;
    }

    Styled input_;
    size_t at_ = 0;
};

}  // namespace

std::vector<DocxField::Piece> DocxFieldResult(const std::vector<DocxField::Piece>& code) {
    const Styled read = CodeReader(code).Read();
    std::vector<DocxField::Piece> pieces;
    for (size_t i = 0; i < read.text.size(); ++i) {
        if (pieces.empty() || pieces.back().format != read.formats[i]) {
            pieces.push_back({read.formats[i], u""});
        }
        pieces.back().text += read.text[i];
    }
    return pieces;
}

std::vector<DocxResultRun> DocxFieldResultRuns(const std::vector<DocxField::Piece>& code,
                                               const std::vector<DocxRunFormat>& formats) {
    std::vector<DocxResultRun> runs;
    for (DocxField::Piece& piece : DocxFieldResult(code)) {
        const bool known = piece.format >= 0 && static_cast<size_t>(piece.format) < formats.size();
        const std::u16string& face =
            known ? formats[static_cast<size_t>(piece.format)].face : std::u16string();
        if (!known || !WordSymbolFaces::HoldsOwnCodes(face)) {
            runs.push_back({piece.format, u"", std::move(piece.text)});
            continue;
        }
        runs.push_back(
            {piece.format, kUnicodeMathFace, WordSymbolFaces::UnicodeText(face, piece.text)});
    }
    return runs;
}
