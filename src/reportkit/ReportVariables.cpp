#include "reportkit/ReportVariables.h"

#include <algorithm>
#include <optional>

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "reportkit/ReportTexts.h"

namespace jqv {

namespace {

constexpr int kMaxPasses = 5;
constexpr std::size_t kBufferExtra = 50;
constexpr std::int64_t kMaxColumn = 255;
constexpr char kLiteral = '\1';
constexpr char kPlain = '\0';
constexpr int kIndexSlot = 4;

// What a name evaluates to: nothing (kept as written), a value, or a move of the output column.
struct Evaluation {
    bool substituted = false;
    MarkedText value;
    std::optional<std::size_t> column;  // 0-based
};

Evaluation Literal(std::string text) {
    Evaluation e;
    e.substituted = true;
    e.value.Literal.assign(text.size(), kLiteral);
    e.value.Text = std::move(text);
    return e;
}

Evaluation Plain(std::string text) {
    Evaluation e;
    e.substituted = true;
    e.value.Text = std::move(text);
    return e;
}

Evaluation Kept() {
    return {};
}

// A mask's mark as a pass writes it.
char Mark(char m) {
    return m != kPlain ? kLiteral : kPlain;
}

// The work buffer of one pass: PrintWidth + 50 characters; whatever passes its end is dropped.
class PassBuffer {
public:
    explicit PassBuffer(std::size_t width) : text_(width, ' '), literal_(width, kPlain) {}

    void Put(const MarkedText& part, std::size_t from, std::size_t count) {
        const std::size_t n = std::min(count, text_.size() - column_);
        const auto at = static_cast<std::ptrdiff_t>(column_);
        std::copy_n(part.Text.begin() + static_cast<std::ptrdiff_t>(from), n, text_.begin() + at);
        // The part's mask marks nothing past its end.
        const std::size_t marked =
            part.Literal.size() > from ? std::min(n, part.Literal.size() - from) : 0;
        const auto mask = part.Literal.begin() + static_cast<std::ptrdiff_t>(from);
        std::transform(mask, mask + static_cast<std::ptrdiff_t>(marked), literal_.begin() + at,
                       Mark);
        std::fill_n(literal_.begin() + at + static_cast<std::ptrdiff_t>(marked), n - marked,
                    kPlain);
        column_ += n;
    }
    void Put(const MarkedText& part) { Put(part, 0, part.Text.size()); }
    void MoveTo(std::size_t column) { column_ = std::min(column, text_.size()); }
    std::size_t Room() const { return text_.size() - column_; }

    MarkedText Take() { return {std::move(text_), std::move(literal_)}; }

private:
    std::string text_;
    std::string literal_;
    std::size_t column_ = 0;
};

std::string Right(std::string_view text, std::size_t width) {
    return RTrim(Fit(text, width));
}

// A message variable as the message facility gives it, literal.
Evaluation MessageValue(std::string_view name) {
    std::string value;
    MessageVariableValue(name, value);
    return Literal(value);
}

// [.RSn text]: text repeated n times, or as often as fills the print width for no number or 0.
Evaluation Repeat(std::string_view name, std::size_t room) {
    const std::size_t blank = name.find(' ');
    if (blank == std::string_view::npos) return Kept();
    const std::string_view number = name.substr(3, blank - 3);
    const std::size_t start = name.find_first_not_of(' ', blank);
    const std::string_view text = start == std::string_view::npos ? "" : name.substr(start);
    Evaluation e = Plain("");
    if (text.empty()) return e;
    std::int64_t count = Val(number);
    if (count == 0)
        count = std::max<std::int64_t>(state().ReportPage.PrintWidth, 0) /
                static_cast<std::int64_t>(text.size());
    const std::int64_t fits = static_cast<std::int64_t>(room / text.size()) + 1;
    for (std::int64_t k = 0; k < std::min(count, fits); ++k)
        e.value.Text += text;
    return e;
}

// [.RFx key]: variant x (A, L or H) of a column label.
Evaluation LabelValue(std::string_view name) {
    const std::size_t blank = name.find(' ');
    if (name.size() < 4 || blank == std::string_view::npos || blank == 3) return Kept();
    const char variant = name[3];
    if (variant != 'A' && variant != 'L' && variant != 'H') return Kept();
    const std::int16_t cell = FindReportField(name.substr(blank + 1));
    if (cell == 0) return Kept();
    return Plain(FieldLabelVariant(cell, variant));
}

Evaluation NamedText(std::string_view name) {
    const std::int16_t cell = FindReportText(name);
    if (cell == 0) return Kept();
    return Plain(ReportTextAt(cell));
}

Evaluation DotCommand(std::string_view name, std::int16_t mode, std::size_t room) {
    const SharedState& s = state();
    const std::string_view command = name.substr(0, std::min<std::size_t>(3, name.size()));
    if (command == ".AL") {
        const int n = name.size() == 4 ? name[3] - '0' : 0;
        if (n < 1 || n > 5) return Kept();
        return Literal(RTrim(s.UserAddressLines[static_cast<std::size_t>(n)]));
    }
    if (command == ".PP") {
        if (mode != kSubstituteAll) return Kept();
        Evaluation e = Plain("");
        const std::int64_t column = Val(name.substr(3));
        if (column >= 1 && column <= kMaxColumn) e.column = static_cast<std::size_t>(column - 1);
        return e;
    }
    if (command == ".RS") return Repeat(name, room);
    if (command == ".RV") return name.size() > 4 ? NamedText(name.substr(4)) : Kept();
    if (command == ".RF") return LabelValue(name);
    return mode == kSubstituteAll ? NamedText(name) : Kept();
}

Evaluation Evaluate(std::string_view name, std::int16_t mode, std::size_t room) {
    const SharedState& s = state();
    const bool all = mode == kSubstituteAll;
    if (!name.empty() && name[0] == '.') return DotCommand(name, mode, room);
    // Values known at the start of a report.
    if (name == "FAMFILE" || name == "FILENAME" || name == "PGMNAME" || name == "DATE" ||
        name == "TIME" || name == "PSFX")
        return MessageValue(name);
    if (name == "RPTNAME") return Plain(Right(s.CurrentReport.Description, 40));
    if (name == "INDEX") return Literal(RTrim(s.Setups.FileNameTable[kIndexSlot]));
    if (name == "CHARTID") return Literal(Fit(s.MessageVars.CHARTID, 35));
    if (!all) return Kept();
    // Values known when the line prints.
    if (name == "MVAR" || name == "PAGE" || name == "LINE" || name == "SUBJECT" ||
        name == "TABNAME")
        return MessageValue(name);
    if (name.size() == 5 && name.substr(0, 4) == "NVAR" && name[4] >= '1' && name[4] <= '6')
        return Literal(Decimal(s.MessageVars.NVAR[static_cast<std::size_t>(name[4] - '0')]));
    if (name == "SETUP") return Literal(Right(s.MessageVars.SETUP, 8));
    if (name == "TITLE") {
        Evaluation e = Plain("");
        e.value = {s.ReportRun.ReportTitle, s.ReportRun.ReportTitleLiteral};
        e.value.Fit(RTrim(e.value.Text).size());
        return e;
    }
    return NamedText(name);
}

// The next character c at or after from that is not literal, before end; npos when none.
std::size_t FindPlain(const MarkedText& t, char c, std::size_t from, std::size_t end) {
    const std::string_view text = std::string_view(t.Text).substr(0, end);
    for (std::size_t i = text.find(c, from); i != std::string_view::npos; i = text.find(c, i + 1)) {
        if (!t.IsLiteral(i)) return i;
    }
    return std::string::npos;
}

bool HasLiteral(const MarkedText& t, std::size_t from, std::size_t end) {
    const std::size_t marked = std::min(end, t.Literal.size());
    return from < marked && std::any_of(t.Literal.begin() + static_cast<std::ptrdiff_t>(from),
                                        t.Literal.begin() + static_cast<std::ptrdiff_t>(marked),
                                        [](char m) { return m != kPlain; });
}

// The next variable within the first a characters from from on: its plain "[" and the plain "]"
// after it. False when there is none.
bool NextVariable(const MarkedText& t, std::size_t from, std::size_t a, std::size_t& open,
                  std::size_t& close) {
    open = FindPlain(t, '[', from, a);
    if (open == std::string::npos) return false;
    close = FindPlain(t, ']', open + 1, a);
    return close != std::string::npos;
}

// A pass that fills in nothing, done in place: the text of length a is only cut to the pass
// buffer's width, and the mask keeps the marks of what stays, as a pass through the buffer does.
void PassWithoutVariables(MarkedText& t, std::size_t a, std::size_t width) {
    const auto kept = static_cast<std::ptrdiff_t>(std::min(a, width));
    std::fill(t.Text.begin() + kept, t.Text.begin() + static_cast<std::ptrdiff_t>(a), ' ');
    t.Literal.resize(t.Text.size(), kPlain);
    const auto mask = t.Literal.begin();
    std::transform(mask, mask + kept, mask, Mark);
    std::fill(mask + kept, t.Literal.end(), kPlain);
}

// One pass over the text; returns the number of substitutions.
int SubstitutionPass(MarkedText& t, std::int16_t mode) {
    const std::size_t width =
        static_cast<std::size_t>(std::max<std::int16_t>(state().ReportPage.PrintWidth, 0)) +
        kBufferExtra;
    const std::size_t a = RTrimView(t.Text).size();
    std::size_t open = 0;
    std::size_t close = 0;
    if (!NextVariable(t, 0, a, open, close)) {
        PassWithoutVariables(t, a, width);
        return 0;
    }
    PassBuffer out(width);
    std::size_t s = 0;
    int count = 0;
    do {
        out.Put(t, s, open - s);
        s = close + 1;
        Evaluation e;
        if (!HasLiteral(t, open + 1, close))
            e = Evaluate(std::string_view(t.Text).substr(open + 1, close - open - 1), mode,
                         out.Room());
        if (!e.substituted) {
            out.Put(t, open, close - open + 1);
            continue;
        }
        ++count;
        out.Put(e.value);
        if (e.column) out.MoveTo(*e.column);
    } while (NextVariable(t, s, a, open, close));
    out.Put(t, s, a > s ? a - s : 0);
    const std::size_t length = t.Text.size();
    t = out.Take();
    t.Fit(length);
    return count;
}

}  // namespace

void MarkedText::Fit(std::size_t n) {
    Text.resize(n, ' ');
    Literal.resize(n, kPlain);
}

void SubstituteMarkedVariables(MarkedText& text, std::int16_t mode) {
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        if (SubstitutionPass(text, mode) == 0) break;
    }
}

void SubstituteReportVariables(std::string& text, std::int16_t mode) {
    MarkedText marked{text, {}};
    SubstituteMarkedVariables(marked, mode);
    text = std::move(marked.Text);
}

void SetReportTitle(std::string_view definitionText, std::string_view literalText) {
    ReportRunState& run = state().ReportRun;
    MarkedText title{
        std::string(definitionText) + std::string(literalText),
        std::string(definitionText.size(), kPlain) + std::string(literalText.size(), kLiteral)};
    title.Fit(kReportTitleWidth);
    run.ReportTitle = std::move(title.Text);
    run.ReportTitleLiteral = std::move(title.Literal);
}

void SubstituteReportTitle() {
    ReportRunState& run = state().ReportRun;
    MarkedText title{run.ReportTitle, run.ReportTitleLiteral};
    SubstituteMarkedVariables(title, kSubstituteAll);
    title.Fit(kReportTitleWidth);
    run.ReportTitle = std::move(title.Text);
    run.ReportTitleLiteral = std::move(title.Literal);
}

}  // namespace jqv
