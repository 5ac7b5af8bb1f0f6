#include "driver/ts_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace motus::batch {

namespace {

void appendUtf8(std::string& out, std::uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// A number of a character reference or of <byte value="...">: decimal, or
// hexadecimal after x. False when it is none or no character.
bool codePoint(std::string_view digits, std::uint32_t& c) {
    int base = 10;
    if (!digits.empty() && (digits[0] == 'x' || digits[0] == 'X')) {
        base = 16;
        digits.remove_prefix(1);
    }
    if (digits.empty() || digits.size() > 8) return false;
    std::uint32_t v = 0;
    for (const char d : digits) {
        int n;
        if (d >= '0' && d <= '9') n = d - '0';
        else if (base == 16 && d >= 'a' && d <= 'f') n = d - 'a' + 10;
        else if (base == 16 && d >= 'A' && d <= 'F') n = d - 'A' + 10;
        else return false;
        v = v * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(n);
    }
    if (v == 0 || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return false;
    c = v;
    return true;
}

class Reader {
public:
    explicit Reader(std::string_view xml) : x_(xml) {}

    std::vector<TsText> read(std::string& error) {
        while (at_ < x_.size() && error_.empty()) step();
        if (error_.empty() && !stack_.empty()) fail("the file ends inside <" + stack_.back() + ">");
        if (error_.empty() && !sawRoot_) fail("no <TS> element: not a translation file");
        if (!error_.empty()) {
            error = error_;
            return {};
        }
        std::stable_sort(texts_.begin(), texts_.end(), [](const TsText& a, const TsText& b) {
            return a.context != b.context ? a.context < b.context : a.source < b.source;
        });
        texts_.erase(std::unique(texts_.begin(), texts_.end(),
                                 [](const TsText& a, const TsText& b) {
                                     return a.context == b.context && a.source == b.source;
                                 }),
                     texts_.end());
        return std::move(texts_);
    }

private:
    struct Attribute {
        std::string name, value;
    };

    void fail(const std::string& why) {
        if (!error_.empty()) return;
        const auto line = 1 + std::count(x_.begin(), x_.begin() + static_cast<std::ptrdiff_t>(std::min(at_, x_.size())), '\n');
        error_ = "line " + std::to_string(line) + ": " + why;
    }

    bool startsWith(std::string_view s) const { return x_.substr(at_).starts_with(s); }

    // Skips past the end marker; false (and the error) when there is none.
    bool skipPast(std::string_view end, const char* what) {
        const std::size_t e = x_.find(end, at_);
        if (e == std::string_view::npos) {
            fail(std::string("unterminated ") + what);
            return false;
        }
        at_ = e + end.size();
        return true;
    }

    void step() {
        if (startsWith("<!--")) {
            skipPast("-->", "comment");
        } else if (startsWith("<?")) {
            skipPast("?>", "processing instruction");
        } else if (startsWith("<![CDATA[")) {
            const std::size_t from = at_ + 9;
            if (skipPast("]]>", "CDATA section")) text(std::string(x_.substr(from, at_ - 3 - from)));
        } else if (startsWith("<!")) {
            skipPast(">", "declaration");
        } else if (startsWith("</")) {
            endTag();
        } else if (startsWith("<")) {
            startTag();
        } else {
            std::size_t e = x_.find('<', at_);
            if (e == std::string_view::npos) e = x_.size();
            std::string decoded;
            if (decode(x_.substr(at_, e - at_), decoded)) {
                at_ = e;
                text(decoded);
            }
        }
    }

    // The text with its entity and character references replaced.
    bool decode(std::string_view s, std::string& out) {
        for (std::size_t k = 0; k < s.size(); ++k) {
            if (s[k] != '&') {
                out += s[k];
                continue;
            }
            const std::size_t semi = s.find(';', k);
            if (semi == std::string_view::npos) {
                fail("an '&' without its ';'");
                return false;
            }
            const std::string_view name = s.substr(k + 1, semi - k - 1);
            std::uint32_t c = 0;
            if (name == "lt") out += '<';
            else if (name == "gt") out += '>';
            else if (name == "amp") out += '&';
            else if (name == "quot") out += '"';
            else if (name == "apos") out += '\'';
            else if (name.starts_with('#') && codePoint(name.substr(1), c)) appendUtf8(out, c);
            else {
                fail("unknown reference &" + std::string(name) + ";");
                return false;
            }
            k = semi;
        }
        return true;
    }

    static bool nameChar(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == ':' || c == '.';
    }
    std::string name() {
        const std::size_t from = at_;
        while (at_ < x_.size() && nameChar(x_[at_])) ++at_;
        return std::string(x_.substr(from, at_ - from));
    }
    void blanks() {
        while (at_ < x_.size() && (x_[at_] == ' ' || x_[at_] == '\t' || x_[at_] == '\n' || x_[at_] == '\r')) ++at_;
    }

    void startTag() {
        ++at_;
        const std::string tag = name();
        if (tag.empty()) return fail("a '<' that starts no element");
        std::vector<Attribute> attributes;
        for (;;) {
            blanks();
            if (at_ >= x_.size()) return fail("the file ends inside <" + tag + ">");
            if (x_[at_] == '>' || startsWith("/>")) break;
            Attribute a{name(), {}};
            blanks();
            if (a.name.empty() || at_ >= x_.size() || x_[at_] != '=') return fail("a bad attribute in <" + tag + ">");
            ++at_;
            blanks();
            if (at_ >= x_.size() || (x_[at_] != '"' && x_[at_] != '\'')) return fail("an attribute without quotes in <" + tag + ">");
            const char quote = x_[at_++];
            const std::size_t e = x_.find(quote, at_);
            if (e == std::string_view::npos) return fail("an unterminated attribute in <" + tag + ">");
            if (!decode(x_.substr(at_, e - at_), a.value)) return;
            at_ = e + 1;
            attributes.push_back(std::move(a));
        }
        const bool empty = x_[at_] == '/';
        at_ += empty ? 2 : 1;
        open(tag, attributes);
        if (empty && error_.empty()) close(tag);
    }

    void endTag() {
        at_ += 2;
        const std::string tag = name();
        blanks();
        if (at_ >= x_.size() || x_[at_] != '>') return fail("a bad end tag </" + tag);
        ++at_;
        if (stack_.empty() || stack_.back() != tag)
            return fail("</" + tag + "> closes " + (stack_.empty() ? std::string("nothing") : "<" + stack_.back() + ">"));
        close(tag);
    }

    static std::string valueOf(const std::vector<Attribute>& attributes, std::string_view name) {
        for (const Attribute& a : attributes)
            if (a.name == name) return a.value;
        return {};
    }

    // The element the text of the innermost element belongs to.
    std::string parent() const { return stack_.size() >= 2 ? stack_[stack_.size() - 2] : std::string(); }

    void open(const std::string& tag, const std::vector<Attribute>& attributes) {
        const std::string in = stack_.empty() ? std::string() : stack_.back();
        if (stack_.empty()) {
            if (tag != "TS") return fail("the root element is <" + tag + ">, not <TS>");
            sawRoot_ = true;
        } else if (tag == "context" && in == "TS") {
            context_.clear();
        } else if (tag == "message" && in == "context") {
            message_ = Message{};
            message_.plural = valueOf(attributes, "numerus") == "yes";
        } else if (tag == "translation" && in == "message") {
            const std::string type = valueOf(attributes, "type");
            message_.dropped = type == "vanished" || type == "obsolete";
            if (valueOf(attributes, "variants") == "yes") message_.plural = true;
        } else if (tag == "byte" && (in == "source" || in == "translation" || in == "comment")) {
            std::uint32_t c = 0;
            if (!codePoint(valueOf(attributes, "value"), c)) return fail("a <byte> whose value is no character");
            appendUtf8(in == "source" ? message_.source : in == "comment" ? message_.comment : message_.translation, c);
        } else if (in == "source" || in == "comment") {
            return fail("<" + tag + "> inside <" + in + ">");
        } else if (in == "translation") {
            // Plural forms or length variants: not a text a lookup can give.
            message_.plural = true;
        }
        stack_.push_back(tag);
    }

    void close(const std::string& tag) {
        stack_.pop_back();
        if (tag == "message" && !stack_.empty() && stack_.back() == "context") {
            if (!message_.plural && !message_.dropped && message_.comment.empty() && !message_.translation.empty())
                texts_.push_back({context_, std::move(message_.source), std::move(message_.translation)});
        }
    }

    void text(const std::string& t) {
        if (stack_.empty()) return;
        const std::string& in = stack_.back();
        const std::string up = parent();
        if (in == "name" && up == "context") context_ += t;
        else if (in == "source" && up == "message") message_.source += t;
        else if (in == "translation" && up == "message") message_.translation += t;
        else if (in == "comment" && up == "message") message_.comment += t;
    }

    struct Message {
        std::string source, translation, comment;
        bool plural = false, dropped = false;
    };

    std::string_view x_;
    std::size_t at_ = 0;
    std::string error_;
    bool sawRoot_ = false;
    std::vector<std::string> stack_;
    std::string context_;
    Message message_;
    std::vector<TsText> texts_;
};

// A C++ string literal of the bytes: printable ASCII as itself, the rest
// as three-digit octal escapes (which never run into the next character).
std::string literal(const std::string& s) {
    std::string out = "\"";
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\' || c == '?') {
            out += '\\';
            out += ch;
        } else if (c >= 0x20 && c < 0x7F) {
            out += ch;
        } else {
            out += '\\';
            out += static_cast<char>('0' + (c >> 6));
            out += static_cast<char>('0' + ((c >> 3) & 7));
            out += static_cast<char>('0' + (c & 7));
        }
    }
    return out + '"';
}

}  // namespace

std::vector<TsText> readTs(std::string_view xml, std::string& error) {
    error.clear();
    return Reader(xml).read(error);
}

std::string catalogueSource(const std::vector<TsText>& texts) {
    std::string out =
        "// Made by ts_catalogue from the window's translation file when the\n"
        "// program is built; not to be edited.\n"
        "#include \"driver/text_catalogue.h\"\n\n"
        "namespace motus::batch {\n\n";
    if (texts.empty()) {
        out += "std::span<const CatalogueText> englishCatalogue() { return {}; }\n";
    } else {
        out += "namespace {\nconstexpr CatalogueText kTexts[] = {\n";
        for (const TsText& t : texts)
            out += "    {" + literal(t.context) + ",\n     " + literal(t.source) + ",\n     " + literal(t.translation) +
                   "},\n";
        out += "};\n}  // namespace\n\nstd::span<const CatalogueText> englishCatalogue() { return kTexts; }\n";
    }
    return out + "\n}  // namespace motus::batch\n";
}

}  // namespace motus::batch
