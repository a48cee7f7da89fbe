#include "reportkit/ReportVariables.h"

#include <algorithm>
#include <optional>

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/DosPath.h"
#include "platform/Text.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/ReportTexts.h"
#include "reportkit/ReportVariablesState.h"

namespace jqv {

namespace {

constexpr int kMaxPasses = 5;
constexpr std::size_t kBufferExtra = 50;
constexpr std::int64_t kMaxColumn = 255;
constexpr char kLiteral = '\1';
constexpr char kPlain = '\0';
constexpr int kIndexSlot = 4;

// What a name evaluates to: nothing (kept as written), a value, or a move of the output column.
// The value is a text with a literal mask beside it (marking nothing past its end), or a text
// that is literal throughout. It lives in room lent for the pass.
struct Evaluation {
    explicit Evaluation(std::string& room) : text(room) { text.clear(); }

    bool substituted = false;
    std::string& text;
    std::string_view mask;
    bool literal = false;
    std::optional<std::size_t> column;  // 0-based
    // The characters the line keeps for the value: its length less the text before and after.
    std::size_t lineRoom = 0;
};

void Literal(Evaluation& e, std::string_view text) {
    e.substituted = true;
    e.text.assign(text);
    e.literal = true;
}

void Plain(Evaluation& e, std::string_view text) {
    e.substituted = true;
    e.text.assign(text);
}

// A mask's mark as a pass writes it.
char Mark(char m) {
    return m != kPlain ? kLiteral : kPlain;
}

// The work buffer of one pass: PrintWidth + 50 characters, in the rooms it is given; whatever
// passes its end is dropped.
class PassBuffer {
public:
    PassBuffer(std::size_t width, std::string& text, std::string& literal)
        : text_(text), literal_(literal) {
        text_.assign(width, ' ');
        literal_.assign(width, kPlain);
    }

    // count characters of text from from on, with their marks in mask (literal throughout
    // when allLiteral).
    void Put(std::string_view text, std::string_view mask, bool allLiteral, std::size_t from,
             std::size_t count) {
        const std::size_t n = std::min(count, text_.size() - column_);
        const auto at = static_cast<std::ptrdiff_t>(column_);
        std::copy_n(text.begin() + static_cast<std::ptrdiff_t>(from), n, text_.begin() + at);
        if (allLiteral) {
            std::fill_n(literal_.begin() + at, n, kLiteral);
        } else {
            // The mask marks nothing past its end.
            const std::size_t marked = mask.size() > from ? std::min(n, mask.size() - from) : 0;
            const auto first = mask.begin() + static_cast<std::ptrdiff_t>(from);
            std::transform(first, first + static_cast<std::ptrdiff_t>(marked),
                           literal_.begin() + at, Mark);
            std::fill_n(literal_.begin() + at + static_cast<std::ptrdiff_t>(marked), n - marked,
                        kPlain);
        }
        column_ += n;
    }
    void Put(const MarkedText& part, std::size_t from, std::size_t count) {
        const std::size_t at = column_;
        Put(part.Text, part.Literal, false, from, count);
        if (to_ == nullptr) return;
        // The runs of the part's characters copied go along with them.
        const std::size_t end = from + (column_ - at);
        for (const ValueRun& run : *from_) {
            const std::size_t first = std::max(run.At, from);
            const std::size_t last = std::min(run.At + run.Count, end);
            if (first >= last) continue;
            to_->push_back({at + (first - from), run.Value,
                            run.Offset + static_cast<std::uint32_t>(first - run.At), last - first});
        }
    }
    // The value taken as number value (from 0).
    void Put(const Evaluation& e, std::size_t value) {
        const std::size_t at = column_;
        Put(e.text, e.mask, e.literal, 0, e.text.size());
        if (to_ != nullptr && column_ > at)
            to_->push_back({at, static_cast<std::uint32_t>(value + 1), 0, column_ - at});
    }
    // Follows where the characters of values go: the runs of the text read, into to.
    void Follow(const std::vector<ValueRun>& from, std::vector<ValueRun>& to) {
        from_ = &from;
        to_ = &to;
        to.clear();
    }
    void MoveTo(std::size_t column) { column_ = std::min(column, text_.size()); }
    std::size_t Room() const { return text_.size() - column_; }
    std::size_t Column() const { return column_; }

    // The pass's text becomes t; t's former room becomes the buffer's, to be given back.
    void SwapInto(MarkedText& t) {
        t.Text.swap(text_);
        t.Literal.swap(literal_);
    }

private:
    std::string& text_;
    std::string& literal_;
    std::size_t column_ = 0;
    const std::vector<ValueRun>* from_ = nullptr;
    std::vector<ValueRun>* to_ = nullptr;
};

// The text cut to width, right-trimmed.
std::string_view Right(std::string_view text, std::size_t width) {
    return RTrimView(text.substr(0, width));
}

// A message variable as the message facility gives it, literal.
void MessageValue(MessageWord word, Evaluation& e) {
    MessageWordValue(word, e.text);
    e.substituted = true;
    e.literal = true;
}

// The path as the desktop writes it: while a report's output is open, made once for each file
// its headings name.
const std::string& HostText(const std::string& path) {
    ReportVariablesState& kept = ReportVariablesKept();
    const bool open = ReportOutputOpen();
    if (!open || !kept.Known || kept.NamedFile != path) {
        kept.NamedFileHostText = NativePathText(path);
        kept.NamedFile = path;
        kept.Known = open;
    }
    return kept.NamedFileHostText;
}

// The file a report names, as the desktop writes its path; a path wider than the print width,
// or than the line leaves it, keeps its file name and loses the middle of its folder.
void FileNameValue(Evaluation& e) {
    MessageValue(MessageWord::FileName, e);
    const auto width =
        static_cast<std::size_t>(std::max<std::int16_t>(state().ReportPage.PrintWidth, 0));
    e.text = PathCutInTheMiddle(HostText(e.text), std::min(width, e.lineRoom));
}

// [.RSn text]: text repeated n times, or as often as fills the print width for no number or 0.
void Repeat(std::string_view name, std::size_t room, Evaluation& e) {
    const std::size_t blank = name.find(' ');
    if (blank == std::string_view::npos) return;
    const std::string_view number = name.substr(3, blank - 3);
    const std::size_t start = name.find_first_not_of(' ', blank);
    const std::string_view text = start == std::string_view::npos ? "" : name.substr(start);
    Plain(e, "");
    if (text.empty()) return;
    std::int64_t count = Val(number);
    if (count == 0)
        count = std::max<std::int64_t>(state().ReportPage.PrintWidth, 0) /
                static_cast<std::int64_t>(text.size());
    const std::int64_t fits = static_cast<std::int64_t>(room / text.size()) + 1;
    for (std::int64_t k = 0; k < std::min(count, fits); ++k)
        e.text += text;
}

// [.RFx key]: variant x (A, L or H) of a column label.
void LabelValue(std::string_view name, Evaluation& e) {
    const std::size_t blank = name.find(' ');
    if (name.size() < 4 || blank == std::string_view::npos || blank == 3) return;
    const char variant = name[3];
    if (variant != 'A' && variant != 'L' && variant != 'H') return;
    const std::int16_t cell = FindReportField(name.substr(blank + 1));
    if (cell == 0) return;
    Plain(e, FieldLabelVariant(cell, variant));
}

void NamedText(std::string_view name, Evaluation& e) {
    const std::int16_t cell = FindReportText(name);
    if (cell != 0) Plain(e, ReportTextAt(cell));
}

void DotCommand(std::string_view name, std::int16_t mode, std::size_t room, Evaluation& e) {
    const SharedState& s = state();
    const std::string_view command = name.substr(0, std::min<std::size_t>(3, name.size()));
    if (command == ".AL") {
        const int n = name.size() == 4 ? name[3] - '0' : 0;
        if (n >= 1 && n <= 5)
            Literal(e, RTrimView(s.UserAddressLines[static_cast<std::size_t>(n)]));
    } else if (command == ".PP") {
        if (mode != kSubstituteAll) return;
        Plain(e, "");
        const std::int64_t column = Val(name.substr(3));
        if (column >= 1 && column <= kMaxColumn) e.column = static_cast<std::size_t>(column - 1);
    } else if (command == ".RS") {
        Repeat(name, room, e);
    } else if (command == ".RV") {
        if (name.size() > 4) NamedText(name.substr(4), e);
    } else if (command == ".RF") {
        LabelValue(name, e);
    } else if (mode == kSubstituteAll) {
        NamedText(name, e);
    }
}

// The message variables a report line takes: those known at the start of a report, or all.
// False for a word that is none of them.
bool MessageWordEvaluated(MessageWord word, bool all, Evaluation& e) {
    const SharedState& s = state();
    switch (word) {
        case MessageWord::FileName:
            FileNameValue(e);
            return true;
        case MessageWord::FamFile:
        case MessageWord::PgmName:
        case MessageWord::Date:
        case MessageWord::Time:
        case MessageWord::Psfx:
            MessageValue(word, e);
            return true;
        case MessageWord::RptName:
            Plain(e, Right(s.CurrentReport.Description, 40));
            return true;
        case MessageWord::ChartId:
            Literal(e, s.MessageVars.CHARTID);
            e.text.resize(35, ' ');
            return true;
        // Values known when the line prints.
        case MessageWord::Mvar:
        case MessageWord::Page:
        case MessageWord::Line:
        case MessageWord::Subject:
        case MessageWord::TabName:
        case MessageWord::Nvar1:
        case MessageWord::Nvar2:
        case MessageWord::Nvar3:
            if (all) MessageValue(word, e);
            return true;
        case MessageWord::Emsg:
        case MessageWord::None:
            break;
    }
    return false;
}

void Evaluate(std::string_view name, std::int16_t mode, std::size_t room, Evaluation& e) {
    const SharedState& s = state();
    const bool all = mode == kSubstituteAll;
    if (!name.empty() && name[0] == '.') return DotCommand(name, mode, room, e);
    if (MessageWordEvaluated(MessageWordNamed(name), all, e)) return;
    if (name == "INDEX") return Literal(e, RTrimView(s.Setups.FileNameTable[kIndexSlot]));
    if (!all) return;
    if (name.size() == 5 && name.substr(0, 4) == "NVAR" && name[4] >= '4' && name[4] <= '6')
        return Literal(e, Decimal(s.MessageVars.NVAR[static_cast<std::size_t>(name[4] - '0')]));
    if (name == "SETUP") return Literal(e, Right(s.MessageVars.SETUP, 8));
    if (name == "TITLE") {
        // The title's own text, with its mask as it stands.
        Plain(e, RTrimView(ReportRun().ReportTitle));
        e.mask = ReportRun().ReportTitleLiteral;
        return;
    }
    NamedText(name, e);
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

std::size_t PassWidth() {
    return static_cast<std::size_t>(std::max<std::int16_t>(state().ReportPage.PrintWidth, 0)) +
           kBufferExtra;
}

// Keeps the value a fill took after its evaluation.
void KeepFilledValue(FilledValues& taken, std::string_view name, std::size_t room,
                     const Evaluation& e) {
    if (taken.Count == taken.Values.size()) taken.Values.emplace_back();
    FilledValue& v = taken.Values[taken.Count++];
    v.Name.assign(name);
    v.Room = room;
    v.LineRoom = e.lineRoom;
    v.Substituted = e.substituted;
    v.Literal = e.literal;
    v.Text.assign(e.text);
    v.Mask.assign(e.mask);
    v.Column = e.column;
}

// What a pass did: the number of substitutions, and whether it leaves no variable for a next
// pass to find. That is so when every variable it met took a literal value without moving the
// column: the characters a next pass could read as brackets are then the text's own between
// its variables, in their order, and any plain "[" among them would have begun a variable.
struct PassOutcome {
    int count = 0;
    bool final = true;
};

// One pass over the first a characters of t, read as if blank-padded to length, that fills in
// the variables from the first one (open, close) into the pass buffer's rooms.
PassOutcome FillPass(const MarkedText& t, std::size_t a, std::size_t length, std::size_t open,
                     std::size_t close, std::int16_t mode, PassBuffer& out, std::string& valueRoom,
                     FilledValues* taken = nullptr) {
    std::size_t s = 0;
    PassOutcome outcome;
    do {
        out.Put(t, s, open - s);
        s = close + 1;
        Evaluation e(valueRoom);
        const std::size_t around = out.Column() + (a > s ? a - s : 0);
        e.lineRoom = length > around ? length - around : 0;
        if (!HasLiteral(t, open + 1, close)) {
            const std::string_view name =
                std::string_view(t.Text).substr(open + 1, close - open - 1);
            Evaluate(name, mode, out.Room(), e);
            if (taken != nullptr) KeepFilledValue(*taken, name, out.Room(), e);
        }
        if (!e.substituted) {
            outcome.final = false;
            out.Put(t, open, close - open + 1);
            continue;
        }
        ++outcome.count;
        outcome.final = outcome.final && e.literal && !e.column;
        out.Put(e, taken != nullptr ? taken->Count - 1 : 0);
        if (e.column) out.MoveTo(*e.column);
    } while (NextVariable(t, s, a, open, close));
    out.Put(t, s, a > s ? a - s : 0);
    return outcome;
}

// One pass over the text; returns the number of substitutions.
int SubstitutionPass(MarkedText& t, std::int16_t mode) {
    ReportRunState& run = ReportRun();
    const std::size_t width = PassWidth();
    const std::size_t a = RTrimView(t.Text).size();
    std::size_t open = 0;
    std::size_t close = 0;
    if (!NextVariable(t, 0, a, open, close)) {
        PassWithoutVariables(t, a, width);
        return 0;
    }
    BorrowedText passText(run.PassText);
    BorrowedText passLiteral(run.PassLiteral);
    BorrowedText value(run.VariableValue);
    PassBuffer out(width, *passText, *passLiteral);
    // The text keeps its length through the pass.
    const std::size_t length = t.Text.size();
    const int count = FillPass(t, a, length, open, close, mode, out, *value).count;
    out.SwapInto(t);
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

namespace {

// Cuts the runs to the first n characters of their text.
void CutRuns(std::vector<ValueRun>& runs, std::size_t n) {
    std::erase_if(runs, [n](const ValueRun& run) { return run.At >= n; });
    for (ValueRun& run : runs)
        run.Count = std::min(run.Count, n - run.At);
}

}  // namespace

const MarkedText& SubstituteUnpaddedVariables(MarkedText& text, std::size_t length,
                                              UnpaddedRooms rooms) {
    const std::size_t width = PassWidth();
    const std::size_t kept = std::min(width, length);
    MarkedText* from = &text;
    MarkedText* to = &rooms.Pass;
    std::vector<ValueRun>* fromSpots = nullptr;
    std::vector<ValueRun>* toSpots = nullptr;
    ValueSpots ownSpots;
    if (rooms.Taken != nullptr) {
        rooms.Taken->Count = 0;
        ValueSpots& spots = rooms.Spots != nullptr ? *rooms.Spots : ownSpots;
        fromSpots = &spots.Read;
        toSpots = &spots.Written;
        // The heading text itself holds no value.
        fromSpots->clear();
    }
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        const std::size_t a = RTrimView(from->Text).size();
        std::size_t open = 0;
        std::size_t close = 0;
        if (!NextVariable(*from, 0, a, open, close)) {
            // As a pass that fills in nothing: what passes the buffer's width becomes blank.
            if (a > width)
                std::fill(from->Text.begin() + static_cast<std::ptrdiff_t>(width),
                          from->Text.begin() + static_cast<std::ptrdiff_t>(a), ' ');
            break;
        }
        PassBuffer out(width, to->Text, to->Literal);
        if (toSpots != nullptr) out.Follow(*fromSpots, *toSpots);
        const bool final =
            FillPass(*from, a, length, open, close, kSubstituteAll, out, rooms.Value, rooms.Taken)
                .final;
        // The padded text would be cut (or padded with blanks) to its length.
        to->Text.resize(kept);
        to->Literal.resize(kept);
        std::swap(from, to);
        if (toSpots != nullptr) {
            CutRuns(*toSpots, kept);
            std::swap(fromSpots, toSpots);
        }
        // A next pass would find no variable, and the text is within the buffer's width.
        if (final) break;
    }
    if (rooms.Taken != nullptr) rooms.Taken->Runs.assign(fromSpots->begin(), fromSpots->end());
    return *from;
}

namespace {

// Looks the filled value up again as the fill looked it up, into e; true when it would be placed
// as it was, whatever its text now.
bool PlacedAsBefore(const FilledValue& v, Evaluation& e) {
    e.lineRoom = v.LineRoom;
    Evaluate(v.Name, kSubstituteAll, v.Room, e);
    return e.substituted == v.Substituted && e.literal == v.Literal && e.column == v.Column &&
           e.mask == v.Mask;
}

// True when a literal value's text, once old, may stand in its place in the fill as now: of the
// same length, with no blank among the characters that differ (a blank there would move the
// end of a text the fill reads up to).
bool ReplaceableInPlace(std::string_view old, std::string_view now) {
    if (old.size() != now.size()) return false;
    for (std::size_t i = 0; i < old.size(); ++i) {
        if (old[i] != now[i] && (old[i] == ' ' || now[i] == ' ')) return false;
    }
    return true;
}

}  // namespace

FilledValuesNow RefreshFilledValues(FilledValues& values, FilledValues& fresh, std::string& room,
                                    MarkedText& filled) {
    if (fresh.Values.size() < values.Count) fresh.Values.resize(values.Count);
    bool same = true;
    for (std::size_t k = 0; k < values.Count; ++k) {
        const FilledValue& v = values.Values[k];
        Evaluation e(room);
        if (!PlacedAsBefore(v, e)) return FilledValuesNow::Changed;
        std::string& now = fresh.Values[k].Text;
        if (e.text == v.Text) {
            now.clear();
            continue;
        }
        if (!e.literal || !ReplaceableInPlace(v.Text, e.text)) return FilledValuesNow::Changed;
        same = false;
        now.assign(e.text);
    }
    if (same) return FilledValuesNow::Same;
    // A value that changed holds characters; one that did not is left empty in fresh.
    for (const ValueRun& run : values.Runs) {
        if (run.Value == 0 || run.Value > values.Count) continue;
        const std::string& now = fresh.Values[run.Value - 1].Text;
        if (run.Offset >= now.size() || run.At >= filled.Text.size()) continue;
        const std::size_t count =
            std::min({run.Count, now.size() - run.Offset, filled.Text.size() - run.At});
        std::copy_n(now.begin() + static_cast<std::ptrdiff_t>(run.Offset), count,
                    filled.Text.begin() + static_cast<std::ptrdiff_t>(run.At));
    }
    for (std::size_t k = 0; k < values.Count; ++k) {
        std::string& now = fresh.Values[k].Text;
        if (!now.empty()) values.Values[k].Text.assign(now);
    }
    return FilledValuesNow::Refreshed;
}

void SubstituteReportVariables(std::string& text, std::int16_t mode) {
    MarkedText marked{text, {}};
    SubstituteMarkedVariables(marked, mode);
    text = std::move(marked.Text);
}

void SetReportTitle(std::string_view definitionText, std::string_view literalText) {
    ReportRunState& run = ReportRun();
    MarkedText title{
        std::string(definitionText) + std::string(literalText),
        std::string(definitionText.size(), kPlain) + std::string(literalText.size(), kLiteral)};
    title.Fit(kReportTitleWidth);
    run.ReportTitle = std::move(title.Text);
    run.ReportTitleLiteral = std::move(title.Literal);
}

void SubstituteReportTitle() {
    ReportRunState& run = ReportRun();
    MarkedText title{run.ReportTitle, run.ReportTitleLiteral};
    SubstituteMarkedVariables(title, kSubstituteAll);
    title.Fit(kReportTitleWidth);
    run.ReportTitle = std::move(title.Text);
    run.ReportTitleLiteral = std::move(title.Literal);
}

}  // namespace jqv
