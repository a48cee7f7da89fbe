#include "core/RelationshipNames.h"

#include <cstdlib>

#include "core/SharedState.h"
#include "platform/Text.h"

namespace jqv {

namespace {

// Entries of the relationship word list.
constexpr int kNotRelated = 1;
constexpr int kSelf = 2;
constexpr int kParent = 3;
constexpr int kChild = 6;
constexpr int kSibling = 9;
constexpr int kParentsSibling = 12;
constexpr int kSiblingsChild = 15;
constexpr int kCousin = 18;
constexpr int kGrand = 20;
constexpr int kGreat = 22;
constexpr int kRemoved = 24;
constexpr int kLatinAncestor = 25;
constexpr int kLatinDescendant = 28;
constexpr int kNeutralParent = 31;
constexpr int kNeutralLatinAncestor = 32;
constexpr int kNeutralChild = 33;
constexpr int kNeutralLatinDescendant = 34;

// Column widths of what is written into the name.
constexpr int kShortWidth = 3;
constexpr int kLongWidth = 12;
constexpr int kGenerationWidth = 3;
constexpr int kRemovalWidth = 4;

constexpr int kSize = static_cast<int>(kRelationshipNameLimit);
constexpr int kBeyond = kSize + 1;  // a column past the buffer: nothing more is written

// The 50-column buffer the name is built in, addressed by 1-based columns.
class NameBuffer {
public:
    // Writes text followed by three blanks from column c, over at most width columns.
    void Write(int c, std::string_view text, int width) {
        std::string item(text);
        item += "   ";
        if (static_cast<int>(item.size()) > width) item.resize(width);
        for (std::size_t k = 0; k < item.size(); ++k) {
            const int column = c + static_cast<int>(k);
            if (column < 1 || column > kSize) break;
            buffer_[column - 1] = item[k];
        }
    }
    // The column of the first blank at or after c; beyond the buffer when there is none.
    int FirstBlank(int c) const { return Find(c, " "); }
    // The column of the first pair of blanks at or after c; beyond the buffer when there is none.
    int FirstPair(int c) const { return Find(c, "  "); }
    // Up to and including the first blank of the first pair of blanks; the whole buffer when it
    // is full to the end.
    std::string Result() const {
        const std::size_t pair = buffer_.find("  ");
        return pair == std::string::npos ? buffer_ : buffer_.substr(0, pair + 1);
    }

private:
    int Find(int c, std::string_view what) const {
        if (c < 1) c = 1;
        if (c > kSize) return kBeyond;
        const std::size_t at = buffer_.find(what, static_cast<std::size_t>(c - 1));
        return at == std::string::npos ? kBeyond : static_cast<int>(at) + 1;
    }

    std::string buffer_ = std::string(kRelationshipNameLimit, ' ');
};

// Characters first..first+count-1 (1-based) of an entry of the word list.
std::string_view EntryChars(const std::vector<std::string>& words, int entry, std::size_t first,
                            std::size_t count) {
    if (entry < 0 || static_cast<std::size_t>(entry) >= words.size()) return {};
    const std::string& text = words[entry];
    if (text.size() < first) return {};
    return std::string_view(text).substr(first - 1, count);
}

// The word forms and separator of a style.
struct StyleForms {
    bool longMain = true;
    bool longQualifier = false;
    int separator = 0;
};

StyleForms FormsOf(std::string_view style) {
    if (style == "S") return {false, false, 0};
    if (style == "L") return {true, true, 1};
    return {true, false, 0};
}

class NameWriter {
public:
    NameWriter(std::string_view style, const std::vector<std::string>& words)
        : forms_(FormsOf(style)), longStyle_(style == "L"), words_(words) {}

    int Separator() const { return forms_.separator; }
    bool LongStyle() const { return longStyle_; }
    NameBuffer& Buffer() { return buffer_; }

    // Writes the main or the qualifier form of an entry at c.
    void Main(int c, int entry) { WriteWord(c, entry, forms_.longMain); }
    void Qualifier(int c, int entry) { WriteWord(c, entry, forms_.longQualifier); }
    void Number(int c, long value, int width) { buffer_.Write(c, Decimal(value), width); }

private:
    void WriteWord(int c, int entry, bool longForm) {
        if (longForm)
            buffer_.Write(c, EntryChars(words_, entry, 6, kLongWidth), kLongWidth);
        else
            buffer_.Write(c, EntryChars(words_, entry, 3, kShortWidth), kShortWidth);
    }

    StyleForms forms_;
    bool longStyle_;
    const std::vector<std::string>& words_;
    NameBuffer buffer_;
};

// The chosen case of a direct or collateral relationship: its depth, its word and, under the
// Latin rule, the word written after it from the grandparents or grandchildren on.
struct LineCase {
    int depth = 0;  // m: 0 or negative
    int word = 0;
    int secondWord = 0;  // 0 when the case has none
};

// Sex index: 0 male, 1 female, 2 other.
int SexIndex(std::string_view sex) {
    const std::vector<std::string>& codes = state().Tables.GenderCodes;
    if (codes.size() > 1 && sex == codes[1]) return 0;
    if (codes.size() > 2 && sex == codes[2]) return 1;
    return 2;
}

void WriteCousins(NameWriter& w, int a, int b, bool numbered, int k) {
    const int s = w.Separator();
    const int d = b >= 0 ? std::abs(a + 1) : std::abs(a - b + 1);
    const long n = numbered ? 2L * d + std::abs(b) - 1 : d;
    w.Buffer().Write(1, Decimal(n), kSize);
    int c = s + w.Buffer().FirstPair(1);
    if (numbered || b == 0) {
        w.Main(c, kCousin + k);
        return;
    }
    w.Qualifier(c, kCousin + k);
    c = s + w.Buffer().FirstBlank(c);
    w.Number(c, std::abs(b), kRemovalWidth);
    c = s + w.Buffer().FirstBlank(c);
    w.Qualifier(c, kRemoved);
}

// The generation prefixes in front of the main word; returns the column of the main word.
int WritePrefixes(NameWriter& w, int m, bool latin, int k) {
    const int s = w.Separator();
    NameBuffer& buffer = w.Buffer();
    int c = 1;
    if (latin) {
        if (m < -2) w.Number(c, -m - 1, kGenerationWidth);
        return s + buffer.FirstPair(c);
    }
    if (w.LongStyle() && m < -3) {
        w.Number(c, -m - 2, kGenerationWidth);
        c = buffer.FirstPair(c) + 1;
    }
    if (m < -2) {
        w.Qualifier(c, kGreat + k);
        c = buffer.FirstPair(c) + s;
        if (m < -3 && !w.LongStyle()) {
            w.Number(c, -m - 2, kGenerationWidth);
            c = buffer.FirstPair(c);
        }
    }
    if (m < -1) {
        w.Qualifier(c, kGrand + k);
        c = s + buffer.FirstPair(1);
    }
    return c;
}

}  // namespace

std::string FormatRelationshipName(std::string_view style, std::string_view sex, std::int16_t a16,
                                   std::int16_t b16, const std::vector<std::string>& words) {
    const int a = a16;
    const int b = b16;
    NameWriter w(style, words);

    if (b < a) {
        w.Main(1, kNotRelated);
        return w.Buffer().Result();
    }
    if (a == 0 && b == 0) {
        w.Main(1, kSelf);
        return w.Buffer().Result();
    }

    const int e = SexIndex(sex);
    const int k = e == 2 ? 0 : e;
    const int rule = state().ProgramContext.RelationshipSetting & kRelationshipRuleMask;
    const bool latin = (rule & kRuleLatin) != 0;
    const bool numbered = rule != kRuleCommon;
    const bool neutral = w.LongStyle() && sex == "X";

    LineCase line;
    if (a != 0 && a == b) {  // the second person is an ancestor
        line.depth = a;
        const bool far = latin && line.depth < -1;
        if (neutral)
            line.word = far ? kNeutralLatinAncestor : kNeutralParent;
        else
            line.word = (far ? kLatinAncestor : kParent) + e;
    } else if (a == 0) {  // the second person is a descendant
        line.depth = -b;
        const bool far = latin && line.depth < -1;
        if (neutral)
            line.word = far ? kNeutralLatinDescendant : kNeutralChild;
        else
            line.word = (far ? kLatinDescendant : kChild) + e;
    } else if (a == -1 && b > 0) {
        line = {-b, kSiblingsChild + e, kLatinDescendant + e};
    } else if (a == -1 && b == 0) {
        line = {-1, kSibling + e, 0};
    } else if (a < -1 && b - a > 1) {
        WriteCousins(w, a, b, numbered, k);
        return w.Buffer().Result();
    } else if (a < -1) {
        line = {a + 1, kParentsSibling + e, kLatinAncestor + e};
    } else {
        // Distances that no pair of persons gives (a above 0 and not equal to b).
        w.Main(1, kNotRelated);
        return w.Buffer().Result();
    }

    int c = WritePrefixes(w, line.depth, latin, k);
    w.Main(c, line.word);
    c = w.Separator() + w.Buffer().FirstBlank(c);
    if (latin && line.secondWord != 0 && line.depth < -1) w.Main(c, line.secondWord);
    return w.Buffer().Result();
}

}  // namespace jqv
