/*
 * Reads the stored description text into a tree of DescNode values and writes such a tree back as
 * text. Parser is recursive descent over a string_view. It keeps a position and a line counter,
 * and it reports the line of the first fault by throwing EReadError. Blanks, commas and "//"
 * comments separate tokens anywhere, so commas are optional. Nesting of objects, nested blocks and
 * collection items is capped at kMaxDepth. The formatter writes the same syntax with two spaces of
 * indent per level.
 */
#include "framework/description.h"

#include <cctype>
#include <cstdio>

#include "framework/exceptions.h"

namespace qm {
namespace {

// Descriptions are nested a few levels deep; a limit keeps hostile input
// from exhausting the stack.
constexpr int kMaxDepth = 64;

// s_ is a view: the text must outlive the parser, though every name and value is copied out into
// the nodes.
class Parser {
public:
    explicit Parser(std::string_view text) : s_(text) {}

    // A description is exactly one object, "Name: Class { ... }". Only blanks and comments may
    // follow its closing brace.
    DescNode Root() {
        SkipBlanks();
        DescNode root = ObjectAfterName(Name(), 0);
        SkipBlanks();
        if (pos_ != s_.size()) Fail("text after the end of the description");
        return root;
    }

private:
    [[noreturn]] void Fail(const std::string& what) const {
        throw EReadError("Description line " + std::to_string(line_) + ": " + what);
    }

    // A "//" comment stops before its newline, so the next pass of the loop still counts that
    // line.
    void SkipBlanks() {
        while (pos_ < s_.size()) {
            const char c = s_[pos_];
            if (c == '\n') {
                ++line_;
                ++pos_;
            } else if (c == ' ' || c == '\t' || c == '\r' || c == ',') {
                ++pos_;
            } else if (c == '/' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '/') {
                while (pos_ < s_.size() && s_[pos_] != '\n') ++pos_;
            } else {
                break;
            }
        }
    }

    // At skips blanks, so after it returns true, s_[pos_] is the character tested and callers step
    // over it with ++pos_.
    bool At(char c) {
        SkipBlanks();
        return pos_ < s_.size() && s_[pos_] == c;
    }

    void Expect(char c) {
        if (!At(c)) Fail(std::string("'") + c + "' expected");
        ++pos_;
    }

    static bool NameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
    // A dot may appear inside a name but not at its start, so "Font.Name" reads as one name.
    static bool NameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.'; }

    std::string Name() {
        SkipBlanks();
        if (pos_ >= s_.size() || !NameStart(s_[pos_])) Fail("name expected");
        const size_t start = pos_;
        while (pos_ < s_.size() && NameChar(s_[pos_])) ++pos_;
        return std::string(s_.substr(start, pos_ - start));
    }

    DescNode ObjectAfterName(std::string name, int depth) {
        DescNode node;
        node.kind = DescNode::Kind::Object;
        node.line = line_;
        node.name = std::move(name);
        Expect(':');
        node.className = Name();
        node.members = Block(depth + 1);
        return node;
    }

    std::vector<DescNode> Block(int depth) {
        // Root's block has depth 1, and each object, nested block or collection item adds one. A
        // block at depth 65 fails.
        if (depth > kMaxDepth) Fail("nested too deeply");
        Expect('{');
        std::vector<DescNode> members;
        while (!At('}')) {
            // At also returns false at the end of the text. This check reports the missing brace
            // instead of letting Member fail with "name expected".
            if (pos_ >= s_.size()) Fail("'}' expected");
            members.push_back(Member(depth));
        }
        ++pos_;
        return members;
    }

    // After the name, the next character decides: ':' makes an owned object, '{' a nested object,
    // and anything else must be '='.
    DescNode Member(int depth) {
        const int line = line_;
        std::string name = Name();
        if (At(':')) return ObjectAfterName(std::move(name), depth);
        DescNode node;
        node.line = line;
        node.name = std::move(name);
        if (At('{')) {
            node.kind = DescNode::Kind::Nested;
            node.members = Block(depth + 1);
            return node;
        }
        Expect('=');
        node.kind = DescNode::Kind::Property;
        node.value = Value(depth);
        return node;
    }

    // The first character picks the kind: '"' string, '-' or digit integer, '[' set, '(' string
    // list, '<' items, '#' binary. Anything else is read as a name, for example "poScreenCenter"
    // or "True".
    DescValue Value(int depth) {
        SkipBlanks();
        if (pos_ >= s_.size()) Fail("value expected");
        DescValue v;
        const char c = s_[pos_];
        if (c == '"') {
            v.kind = DescValue::Kind::String;
            v.text = QuotedString();
        } else if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) {
            v.kind = DescValue::Kind::Integer;
            v.integer = Integer();
        } else if (c == '[') {
            ++pos_;
            v.kind = DescValue::Kind::Set;
            while (!At(']')) v.names.push_back(Name());
            ++pos_;
        } else if (c == '(') {
            ++pos_;
            v.kind = DescValue::Kind::List;
            while (!At(')')) {
                if (pos_ >= s_.size() || s_[pos_] != '"') Fail("string expected in list");
                v.names.push_back(QuotedString());
            }
            ++pos_;
        } else if (c == '<') {
            ++pos_;
            v.kind = DescValue::Kind::Items;
            // Each item is an unnamed brace block stored as a Nested node. A missing '>' surfaces
            // as Block's "'{' expected".
            while (!At('>')) {
                DescNode item;
                item.kind = DescNode::Kind::Nested;
                item.line = line_;
                item.members = Block(depth + 1);
                v.items.push_back(std::move(item));
            }
            ++pos_;
        } else if (c == '#') {
            ++pos_;
            v.kind = DescValue::Kind::Binary;
            v.bytes = HexBytes();
        } else {
            v.kind = DescValue::Kind::Ident;
            v.text = Name();
        }
        return v;
    }

    // The magnitude is built as unsigned. For example, with value 1844674407370955161 and digit 6
    // in base 10, the limit (UINT64_MAX - 6) / 10 is 1844674407370955160. The value exceeds it, so
    // the number fails before it could wrap.
    int64_t Integer() {
        bool negative = false;
        if (s_[pos_] == '-') {
            negative = true;
            ++pos_;
        }
        int base = 10;
        // The hex prefix is recognized after the minus sign, so "-0x10" reads as -16. "0x" with no
        // digits fails at the digit count.
        if (pos_ + 1 < s_.size() && s_[pos_] == '0' && (s_[pos_ + 1] == 'x' || s_[pos_ + 1] == 'X')) {
            base = 16;
            pos_ += 2;
        }
        uint64_t value = 0;
        size_t digits = 0;
        while (pos_ < s_.size()) {
            const int d = Digit(s_[pos_], base);
            if (d < 0) break;
            if (value > (UINT64_MAX - d) / base) Fail("number out of range");
            value = value * base + d;
            ++pos_;
            ++digits;
        }
        if (digits == 0) Fail("digits expected");
        // Magnitudes up to INT64_MAX are accepted, with either sign.
        if (value > static_cast<uint64_t>(INT64_MAX)) Fail("number out of range");
        return negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value);
    }

    // A letter is rejected when it is not below the base, so "12a" in decimal ends the number at
    // 12.
    static int Digit(char c, int base) {
        int d = -1;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        return d < base ? d : -1;
    }

    // Two hexadecimal digits at the current position, as one byte.
    int HexPair(const char* fault) {
        if (pos_ + 2 > s_.size()) Fail(fault);
        const int hi = Digit(s_[pos_], 16), lo = Digit(s_[pos_ + 1], 16);
        if (hi < 0 || lo < 0) Fail(fault);
        pos_ += 2;
        // For example, "3c" gives 3 * 16 + 12 = 60.
        return hi * 16 + lo;
    }

    std::string QuotedString() {
        ++pos_;  // opening quote
        std::string out;
        while (true) {
            // A raw newline may not appear inside a string. Line breaks must be written as \n.
            if (pos_ >= s_.size() || s_[pos_] == '\n') Fail("unterminated string");
            const char c = s_[pos_++];
            if (c == '"') return out;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= s_.size()) Fail("unterminated string");
            const char e = s_[pos_++];
            switch (e) {
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case 'x':
                out += static_cast<char>(HexPair("bad escape"));
                break;
            default: Fail("bad escape");
            }
        }
    }

    Bytes HexBytes() {
        Expect('{');
        Bytes out;
        // A stored skin runs to tens of thousands of bytes: room for all of
        // them at once, by the digits up to the closing brace.
        if (const size_t end = s_.find('}', pos_); end != std::string_view::npos) out.reserve((end - pos_) / 2);
        // Blanks, commas and comments may come between pairs, since At skips them, but not inside
        // a pair.
        while (!At('}')) {
            out.push_back(static_cast<uint8_t>(HexPair("hex digits expected")));
        }
        ++pos_;
        return out;
    }

    std::string_view s_;
    size_t pos_ = 0;
    int line_ = 1;
};

// Two spaces per level.
void Indent(std::string& out, int depth) { out.append(static_cast<size_t>(depth) * 2, ' '); }

// Escapes exactly the forms QuotedString reads. Other control characters and 0x7f become \xHH, for
// example byte 1 becomes "\x01". Bytes from 0x80 up are copied as they are.
std::string Quote(const std::string& s) {
    std::string out = "\"";
    for (const char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
                char buf[5];
                std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned char>(c));
                out += buf;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

// Declared ahead because item values hold member lists, which hold further values.
void FormatMembers(std::string& out, const std::vector<DescNode>& members, int depth);

// depth is the indent of the line holding the property. Multi-line values indent their contents
// one level deeper and put their closing mark at depth.
void FormatValue(std::string& out, const DescValue& v, int depth) {
    switch (v.kind) {
    case DescValue::Kind::Integer: out += std::to_string(v.integer); break;
    case DescValue::Kind::String: out += Quote(v.text); break;
    case DescValue::Kind::Ident: out += v.text; break;
    case DescValue::Kind::Set:
        out += '[';
        for (size_t i = 0; i < v.names.size(); ++i) out += (i ? ", " : "") + v.names[i];
        out += ']';
        break;
    case DescValue::Kind::List:
        out += "(\n";
        for (const std::string& line : v.names) {
            Indent(out, depth + 1);
            out += Quote(line) + "\n";
        }
        Indent(out, depth);
        out += ')';
        break;
    case DescValue::Kind::Items:
        out += "<\n";
        for (const DescNode& item : v.items) {
            Indent(out, depth + 1);
            out += "{\n";
            // Item braces sit at depth + 1 and their members at depth + 2.
            FormatMembers(out, item.members, depth + 2);
            Indent(out, depth + 1);
            out += "}\n";
        }
        Indent(out, depth);
        out += '>';
        break;
    case DescValue::Kind::Binary: {
        static const char hex[] = "0123456789abcdef";
        out += "#{";
        for (size_t i = 0; i < v.bytes.size(); ++i) {
            // 32 bytes, or 64 hex digits, per line with no spaces. For example, 40 bytes give one
            // line of 64 digits and one of 16. An empty value gives "#{" with "}" on the next
            // line.
            if (i % 32 == 0) {
                out += '\n';
                Indent(out, depth + 1);
            }
            out += hex[v.bytes[i] >> 4];
            out += hex[v.bytes[i] & 15];
        }
        out += '\n';
        Indent(out, depth);
        out += '}';
        break;
    }
    }
}

void FormatNode(std::string& out, const DescNode& node, int depth) {
    Indent(out, depth);
    switch (node.kind) {
    case DescNode::Kind::Object:
        out += node.name + ": " + node.className + " {\n";
        FormatMembers(out, node.members, depth + 1);
        Indent(out, depth);
        out += "}\n";
        break;
    case DescNode::Kind::Nested:
        out += node.name + " {\n";
        FormatMembers(out, node.members, depth + 1);
        Indent(out, depth);
        out += "}\n";
        break;
    case DescNode::Kind::Property:
        out += node.name + " = ";
        FormatValue(out, node.value, depth);
        out += '\n';
        break;
    }
}

void FormatMembers(std::string& out, const std::vector<DescNode>& members, int depth) {
    for (const DescNode& m : members) FormatNode(out, m, depth);
}

} // namespace

// The parser lives only for this call. The returned tree holds copies, so text need not outlive
// it.
DescNode ParseDescription(std::string_view text) { return Parser(text).Root(); }

std::string FormatDescription(const DescNode& root) {
    std::string out;
    FormatNode(out, root, 0);
    return out;
}

} // namespace qm
