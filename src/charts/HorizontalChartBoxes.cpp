#include "charts/HorizontalChartBoxes.h"

#include <algorithm>
#include <charconv>
#include <numeric>

#include "core/CutNumbers.h"
#include "core/DateTexts.h"
#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "core/UpperCase.h"
#include "platform/Text.h"
#include "relations/LineageNumberText.h"
#include "reportkit/PageEngine.h"
#include "reportkit/ReferenceFile.h"
#include "reportkit/ReferenceFileState.h"
#include "reportkit/ReportRunState.h"
#include "reports/PersonVitals.h"
#include "reports/RelationshipHelpers.h"
#include "store/ChainWalk.h"
#include "store/FamilyPlaces.h"
#include "store/MiscStore.h"
#include "store/PersonStore.h"
#include "store/PersonTexts.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

// A content line that is the separator before a spouse.
constexpr char kSeparator = '\x01';
// Room kept for a box's lines, enough for most boxes with a spouse.
constexpr std::size_t kUsualBoxLines = 12;
// Room kept for the texts of those lines.
constexpr std::size_t kUsualBoxTexts = 128;

// Appends label, one blank (with tight, none after a label that ends with ".") and text to
// line; nothing without a text. False when there was no text.
bool AppendLabelled(std::string& line, std::string_view label, std::string_view text, bool tight) {
    const std::string_view t = TrimView(text);
    if (t.empty()) return false;
    line.append(label);
    if (!label.empty() && !(tight && label.back() == '.')) line.push_back(' ');
    line.append(t);
    return true;
}

// The damage the reads reported so far: failed reads, links out of range, broken chains.
std::int64_t ReadDamageSoFar() {
    return std::int64_t{Store().ReadDamageReported} + state().RunResult.DamagedChains;
}

// text without its leading and trailing blanks, in its own room.
std::string Trimmed(std::string text) {
    const std::string_view kept = TrimView(text);
    if (kept.empty()) {
        text.clear();
    } else if (kept.size() != text.size()) {
        const auto first = static_cast<std::size_t>(kept.data() - text.data());
        text.erase(first + kept.size());
        text.erase(0, first);
    }
    return text;
}

// The one-letter form of the person's GENDER word; "?" when the words give none.
char GenderLetter(char sex) {
    const std::string letter = GenderText(sex, false);
    return letter.empty() || letter[0] == ' ' ? '?' : letter[0];
}

}  // namespace

std::int64_t ChartBoxes::StartOf(std::int32_t half) const {
    return HalfColumnStart(half, Layout.ChartColumnWidth);
}

std::int64_t ChartBoxes::StemOf(std::int32_t half) const {
    return StartOf(half) + Options.Gap + 1 + Options.BoxWidth / 2;
}

bool ChartBoxes::HasChildren(const ChartNode& node, std::size_t level) const {
    // A repeat node never carries a stem toward children, whatever its count says.
    return node.ChildCount > 0 && !node.Repeat && level + 1 < Tree.Levels.size();
}

bool ChartBoxes::LinkDown(const ChartNode& node, std::size_t level) const {
    return RootOnTop() ? HasChildren(node, level) : level > 0;
}

bool ChartBoxes::LinkUp(const ChartNode& node, std::size_t level) const {
    return RootOnTop() ? level > 0 : HasChildren(node, level);
}

void ChartBoxes::Put(std::int64_t at, char c) {
    const std::int64_t i = at - strip_->From;
    if (i >= 0 && i < static_cast<std::int64_t>(line_.size())) {
        line_[static_cast<std::size_t>(i)] = c;
        Touched(static_cast<std::size_t>(i) + 1);
    }
}

namespace {

// The part of count columns from at on that the strip shows: its first index in the line and
// its first index in the run; count 0 when the strip shows none of it.
struct StripPart {
    std::size_t Line = 0;
    std::size_t Skipped = 0;
    std::size_t Count = 0;
};

StripPart PartInStrip(std::int64_t at, std::int64_t count, std::int64_t from, std::size_t size) {
    const std::int64_t first = std::max<std::int64_t>(at - from, 0);
    const std::int64_t last =
        std::min<std::int64_t>(at - from + count, static_cast<std::int64_t>(size));
    if (last <= first) return {};
    return {static_cast<std::size_t>(first), static_cast<std::size_t>(first - (at - from)),
            static_cast<std::size_t>(last - first)};
}

}  // namespace

void ChartBoxes::PutRun(std::int64_t at, std::int64_t count, char c) {
    const StripPart part = PartInStrip(at, count, strip_->From, line_.size());
    std::fill_n(line_.begin() + static_cast<std::ptrdiff_t>(part.Line), part.Count, c);
    if (part.Count > 0) Touched(part.Line + part.Count);
}

void ChartBoxes::PutSpan(std::int64_t at, std::string_view text) {
    const StripPart part =
        PartInStrip(at, static_cast<std::int64_t>(text.size()), strip_->From, line_.size());
    std::copy_n(text.begin() + static_cast<std::ptrdiff_t>(part.Skipped), part.Count,
                line_.begin() + static_cast<std::ptrdiff_t>(part.Line));
    if (part.Count > 0) Touched(part.Line + part.Count);
}

std::size_t ChartBoxes::BoxLines::AppendCut(std::size_t from, std::size_t size, std::size_t width) {
    // The room grows first, so that the text stays where it is while it is appended.
    texts_.reserve(texts_.size() + width);
    const std::size_t at = texts_.size();
    AppendCutToWidth(texts_, std::string_view(texts_).substr(from, size), width);
    return at;
}

ChartBoxes::ShownLine ChartBoxes::ShownOf(const BoxLine& line) {
    const std::string_view content = rowLines_.TextOf(line);
    if (!content.empty() && content[0] == kSeparator) return {0, 0, 1, 0};
    const std::int32_t dwth = Options.BoxWidth;
    const std::string_view text = TrimView(content);
    if (Options.Full) LongestContent = std::max(LongestContent, text.size());
    const auto length = static_cast<std::int32_t>(text.size());
    const auto offset =
        static_cast<std::int16_t>(length > dwth || length == 0 ? 0 : (dwth - length + 1) / 2);
    // The trimmed text that fits is shown where it stands; only a longer one is cut (and a number
    // marked), after the texts.
    const auto width = static_cast<std::size_t>(std::max(dwth, 0));
    const std::size_t from =
        text.empty() ? 0 : static_cast<std::size_t>(text.data() - rowLines_.Texts().data());
    if (text.size() <= width)
        return {static_cast<std::uint32_t>(from), static_cast<std::uint16_t>(text.size()), 0,
                offset};
    const std::size_t at = rowLines_.AppendCut(from, text.size(), width);
    return {static_cast<std::uint32_t>(at),
            static_cast<std::uint16_t>(rowLines_.Texts().size() - at), 0, offset};
}

void ChartBoxes::PutContent(std::int64_t boxStart, const ShownLine& content, std::string_view texts,
                            char side) {
    const std::int32_t dwth = Options.BoxWidth;
    const std::string_view text = texts.substr(content.At, content.Size);
    const std::int64_t first = WholeBoxIndex(boxStart);
    // A box the strip shows whole is written straight into the line: its text lies within it.
    if (first >= 0 && content.Offset >= 0 &&
        content.Offset + text.size() <= static_cast<std::size_t>(dwth)) {
        char* const at = line_.data() + first;
        at[0] = side;
        at[dwth + 1] = side;
        if (content.Separator) {
            std::fill_n(at + 1, dwth, Symbols.Box[7]);
        } else {
            std::copy(text.begin(), text.end(), at + 1 + content.Offset);
        }
        Touched(static_cast<std::size_t>(first + dwth + 2));
        return;
    }
    Put(boxStart, side);
    Put(boxStart + dwth + 1, side);
    if (content.Separator) {
        PutRun(boxStart + 1, dwth, Symbols.Box[7]);
        return;
    }
    PutSpan(boxStart + 1 + content.Offset, text);
}

ChartBoxes::Position ChartBoxes::NextLinePosition() const {
    const PageState& page = state().ReportPage;
    if (strip_->Wide) return {0, chartLines_ + 1, 0};
    if (page.PageLineCount == 0) return {page.PageNumber + 1, 1, 0};
    return {page.PageNumber, linesOnPage_ + 1, 0};
}

void ChartBoxes::PrintRuler() {
    // W dashes per column with ":" at (BSEP + 2) / 2 and the column number after it.
    const std::int64_t W = Layout.ChartColumnWidth;
    const std::int64_t mark = (Options.Gap + 2) / 2;
    std::string saved;
    saved.swap(line_);
    line_.assign(saved.size(), ' ');
    const std::size_t savedEnd = lineEnd_;
    const bool savedBlank = lineBlank_;
    lineEnd_ = 0;
    // Only the part inside the strip; a long column number may run into the next column.
    const std::int64_t from = std::max<std::int64_t>(strip_->From, 0);
    const std::int64_t to =
        std::min(strip_->From + static_cast<std::int64_t>(line_.size()), ChartWidth);
    for (std::int64_t at = from; at < to; ++at) {
        const std::int64_t within = at % W;
        if (at >= mark) Put(at, '-');
        if (within == mark) Put(at, ':');
    }
    const std::int32_t columns = ChartColumnCount(Layout.HiHalfColumn);
    constexpr std::int64_t kLongestNumber = 11;
    const auto firstColumn =
        static_cast<std::int32_t>(std::max<std::int64_t>((from - kLongestNumber) / W, 1));
    const auto lastColumn = static_cast<std::int32_t>(std::min<std::int64_t>(to / W + 1, columns));
    for (std::int32_t c = firstColumn; c <= lastColumn; ++c) {
        const std::string number = Decimal(c);
        const std::int64_t room = W - mark - 1;
        const std::int64_t at =
            std::int64_t{c - 1} * W + mark + 1 +
            std::max<std::int64_t>((room - static_cast<std::int64_t>(number.size())) / 2, 0);
        for (std::size_t k = 0; k < number.size(); ++k)
            Put(at + static_cast<std::int64_t>(k), number[k]);
    }
    SendLine(0);
    line_.swap(saved);
    lineEnd_ = savedEnd;
    lineBlank_ = savedBlank;
}

std::string LeftLineMark(std::int32_t line) {
    if (line <= 0 || line % 5 != 0) return std::string(5, ' ');
    const std::string number = Decimal(line);
    return std::string(number.size() < 4 ? 4 - number.size() : 0, ' ') + number + ">";
}

std::string RightLineMark(std::int32_t line) {
    if (line <= 0 || line % 5 != 0) return {};
    return "<" + Decimal(line);
}

void ChartBoxes::SendLine(std::int32_t number) {
    const auto offset = static_cast<std::size_t>(std::max<std::int64_t>(strip_->LeftOffset, 0));
    std::string_view chart = line_;
    std::string left;
    std::string right;
    if (strip_->LeftMark) left = LeftLineMark(number);
    if (strip_->RightMark) right = RightLineMark(number);
    // The right mark follows the chart's last character in the strip.
    if (!right.empty())
        chart = chart.substr(0, static_cast<std::size_t>(std::clamp<std::int64_t>(
                                    ChartWidth - strip_->From, 0, strip_->Width)));
    // Past lineEnd_ the chart's part is blank.
    const std::string_view drawn = chart.substr(0, std::min(lineEnd_, chart.size()));
    if (strip_->Wide) {
        sent_.assign(offset, ' ');
        sent_.append(left).append(drawn);
        if (!right.empty()) sent_.append(chart.size() - drawn.size(), ' ').append(right);
        OutputWideReportLine(sent_);
        return;
    }
    // The pieces go straight into the line buffer, cut at its end; the engine leaves the buffer
    // blank after each line, so the blanks between them are there already.
    std::string& buffer = ReportRun().LineBuffer;
    std::size_t at = std::min(offset, buffer.size());
    const auto put = [&](std::string_view piece, std::size_t room) {
        const std::size_t n = std::min(piece.size(), buffer.size() - at);
        std::copy_n(piece.begin(), n, buffer.begin() + static_cast<std::ptrdiff_t>(at));
        at += std::min(room, buffer.size() - at);
    };
    if (!left.empty()) put(left, left.size());
    put(drawn, right.empty() ? drawn.size() : chart.size());
    if (!right.empty()) put(right, right.size());
    OutputReportLineWithin(at);
}

void ChartBoxes::BlankLine() {
    std::fill_n(line_.begin(), std::min(lineEnd_, line_.size()), ' ');
    lineEnd_ = 0;
    lineBlank_ = true;
}

void ChartBoxes::PutLine() {
    SharedState& s = state();
    if (AnsweredEsc()) return;
    if (deferBlanks_ && lineBlank_) {
        ++blankRun_;
        ++chartLines_;
        return;
    }
    PutBlankRun();
    // Taken before the ruler goes out: the ruler is the page's first line, and the chart's
    // lines on the page are counted from the one after it.
    const bool newPage = !strip_->Wide && s.ReportPage.PageLineCount == 0;
    const bool rulerDue = Options.Ruler && (strip_->Wide ? chartLines_ == 0 : newPage);
    if (rulerDue) PrintRuler();
    SendLine(chartLines_ + 1);
    ++chartLines_;
    linesOnPage_ = newPage ? 1 : linesOnPage_ + 1;
    BlankLine();
}

bool ChartBoxes::PutBlankLines(std::int64_t count) {
    if (!deferBlanks_ || !lineBlank_ || AnsweredEsc()) return false;
    blankRun_ += count;
    chartLines_ += static_cast<std::int32_t>(count);
    return true;
}

void ChartBoxes::PutBlankRun() {
    if (blankRun_ > 0) OutputBlankLines(blankRun_);
    blankRun_ = 0;
}

void ChartBoxes::PrintGap(std::size_t upper, std::size_t lower) {
    const auto stems = [this](std::size_t level, bool under) {
        const std::vector<ChartNode>& nodes = Tree.Levels[level];
        // Only the stems inside the strip: stems lie in the nodes' order, each within its
        // node's column.
        auto from = nodes.begin() + static_cast<std::ptrdiff_t>(stripFirst_[level]);
        while (from != nodes.end() && StemOf(from->Half) < strip_->From)
            ++from;
        const std::int64_t to = strip_->From + strip_->Width;
        for (std::int32_t k = 0; k < Options.StemLines && !AnsweredEsc(); ++k) {
            for (auto it = from; it != nodes.end() && StemOf(it->Half) < to; ++it)
                if (under ? LinkDown(*it, level) : LinkUp(*it, level))
                    Put(StemOf(it->Half), Symbols.Line[4]);
            // Every stem line is the same: without a stem in the strip they are all blank.
            if (k == 0 && lineBlank_ && PutBlankLines(Options.StemLines)) return;
            PutLine();
        }
    };
    stems(upper, true);
    PrintConnector(RootOnTop() ? lower : upper);
    stems(lower, false);
}

void ChartBoxes::PrintConnector(std::size_t level) {
    DrawConnector(Tree.Levels[level], connectors_[level], ConnectorGeometryOf(), Symbols.Line,
                  RootOnTop(), strip_->From, stripFirst_[level], line_);
    // The connector may run over the whole strip.
    Touched(line_.size());
    lineBlank_ = false;
    PutLine();
}

ConnectorGeometry ChartBoxes::ConnectorGeometryOf() const {
    return {Layout.ChartColumnWidth, std::int64_t{Options.Gap} + 1 + Options.BoxWidth / 2};
}

std::string_view ChartBoxes::PersonName(std::int16_t person, std::string* surnameLine, bool held,
                                        std::int64_t damage) {
    // The whole name of a person is formatted once in the run where its reads met no damage.
    const bool keeping = !Options.SplitName && KnownPerson(person);
    if (keeping) {
        if (keptNames_.Empty()) keptNames_.Reset(static_cast<std::size_t>(personCount_) + 1);
        if (keptNames_.Holds(static_cast<std::size_t>(person))) {
            const KeptName kept = keptNames_.Get(static_cast<std::size_t>(person));
            return std::string_view(keptNameTexts_).substr(kept.At, kept.Size);
        }
    }
    const bool read = held || (KnownPerson(person) && ReadPersonRecord(person));
    if (!read) {
        if (surnameLine != nullptr) surnameLine->clear();
        nameRoom_ = "(" + Options.Unknown + ")";
        return nameRoom_;
    }
    // A person without given names has no blank before the surname.
    if (!Options.SplitName) {
        nameRoom_ = Trimmed(FormatPersonName(0));
        if (keeping && ReadDamageSoFar() == damage) {
            keptNames_.Set(static_cast<std::size_t>(person),
                           {static_cast<std::uint32_t>(keptNameTexts_.size()),
                            static_cast<std::uint32_t>(nameRoom_.size())});
            keptNameTexts_.append(nameRoom_);
        }
        return nameRoom_;
    }
    const PersonRecord& p = Store().CurrentPerson;
    nameRoom_ = Trim(p.GivenNames);
    std::string surname = Trim(p.Surname);
    if (Options.SurnameUpper) surname = TranslateToUpper(surname);
    if (Options.SurnameFirst) std::swap(nameRoom_, surname);
    if (surnameLine != nullptr) *surnameLine = surname;
    return nameRoom_;
}

bool ChartBoxes::KnownPerson(std::int32_t person) const {
    return person >= 1 && person <= personCount_;
}

bool ChartBoxes::ReadsMetNoDamage(std::int32_t person) const {
    return KnownPerson(person) && keptNames_.Holds(static_cast<std::size_t>(person));
}

std::string ChartBoxes::AncestorPrefix(const ChartNode& node) const {
    const int link = (node.Flags / kLinkCodeFactor) & 3;
    const std::string mark = link == 1 ? "*" : link == 2 || link == 3 ? "?" : "";
    std::string prefix;
    if (Options.AhnentafelNumbers) {
        // A number wider than the box is marked cut, its exponent kept, the link mark after it.
        const auto room = static_cast<std::size_t>(std::max<std::int64_t>(
            std::int64_t{Options.BoxWidth} - static_cast<std::int64_t>(mark.size()), 1));
        prefix = FitNumber(LineageNumberText(node.Ahnentafel), room);
    } else if (Options.ParentCodes) {
        const char code = (node.Flags & 3) == kFatherNode ? FatherCode : MotherCode;
        prefix = Options.Full ? std::string(1, code) + "." : std::string(" ") + code;
    }
    return prefix + mark;
}

std::string ChartBoxes::DescendantPrefix(const ChartNode& node, bool& held) {
    std::string prefix;
    if (ChartType == 2 && Options.ChildNumbers) {
        prefix = Decimal(node.Flags & 0xFF);
        if (Options.Full) prefix += ".";
    }
    if (!KnownPerson(node.Person) || !ReadPersonRecord(node.Person)) return prefix;
    held = true;
    const bool viaFather = SameRecord(Store().CurrentPerson.Father, node.ParentPerson);
    const char mark = GetQualifierMark(viaFather ? kFatherLinkMark : kMotherLinkMark);
    if (mark != ' ') prefix += mark;
    return prefix;
}

std::string ChartBoxes::NamePrefix(const ChartNode& node, std::int16_t level, bool& held) {
    if (level <= 0) return {};
    return ChartType == 1 ? AncestorPrefix(node) : DescendantPrefix(node, held);
}

std::string ChartBoxes::IdText(const ChartNode& node, std::int16_t level, bool& held) {
    std::string ids = "(" + Decimal(node.Person);
    const bool withOtherParent =
        ChartType != 1 && Options.Spouses && level > 0 && KnownPerson(node.Person);
    if (withOtherParent) {
        if (held || ReadPersonRecord(node.Person)) {
            held = true;
            const PersonRecord& p = Store().CurrentPerson;
            const bool viaFather = SameRecord(p.Father, node.ParentPerson);
            const std::int32_t other = DecodeRecordNumber(viaFather ? p.Mother : p.Father);
            const char mark = GetQualifierMark(viaFather ? kMotherLinkMark : kFatherLinkMark);
            ids += ":" + Decimal(other);
            if (mark != ' ') ids += mark;
        }
    }
    return ids + ")";
}

void ChartBoxes::NameLines(const ChartNode& node, std::int16_t level, BoxLines& lines) {
    // CurrentPerson holds the node's person once a read of it succeeded; a later read of the
    // same person that fails keeps it there.
    const std::int64_t damage = ReadDamageSoFar();
    bool held = false;
    std::string first = NamePrefix(node, level, held);
    if (!Options.Full) {
        if (ChartType == 3 && KnownPerson(node.Person) && (held || ReadPersonRecord(node.Person)))
            first += GenderLetter(Store().CurrentPerson.Sex);
        lines.Add(first, node.Person, 1);
        return;
    }
    if (Options.PersonIds) {
        if (!first.empty()) first += ' ';
        first += IdText(node, level, held);
    }
    std::string surname;
    const std::string_view name =
        PersonName(node.Person, Options.SplitName ? &surname : nullptr, held, damage);
    std::string& text = lines.Open();
    text.append(first);
    if (!first.empty()) text.push_back(' ');
    text.append(name);
    lines.Close(node.Person, 1);
    if (Options.SplitName) lines.Add(surname);
}

void ChartBoxes::AddRepeatNote(BoxLines& lines, const Position& first) const {
    PutRepeatNote(lines.Open(), first);
    lines.Close();
}

void ChartBoxes::PutRepeatNote(std::string& text, const Position& first) const {
    if (!Options.Full && Options.BoxWidth < 7) {
        text.append("<->");
        return;
    }
    // "<SAMEAS page-line:column>" composed in place, the numbers as Decimal writes them, and
    // appended at once.
    const std::size_t start = text.size();
    const std::string_view sameAs = Options.SameAs;
    // Room for the marks and three numbers of up to eleven characters each.
    constexpr std::size_t kNumbersRoom = 2 + 3 * 12;
    text.resize(start + sameAs.size() + kNumbersRoom);
    char* at = text.data() + start;
    char* const end = text.data() + text.size();
    *at++ = '<';
    at = std::copy(sameAs.begin(), sameAs.end(), at);
    *at++ = ' ';
    const auto put = [&](std::int32_t value, char after) {
        at = std::to_chars(at, end, value).ptr;
        *at++ = after;
    };
    if (!strip_->Wide) put(first.Page, '-');
    put(first.Line, ':');
    put(first.Column, '>');
    text.resize(static_cast<std::size_t>(at - text.data()));
}

// The current person's dates and places, combined where they fit; with a note only the note.
void ChartBoxes::VitalLines(bool withNote, const Position* note, BoxLines& lines) {
    if (withNote) {
        AddRepeatNote(lines, *note);
        return;
    }
    VitalItems();
    CombinedLines(0, 4, lines);
}

void ChartBoxes::VitalItems() {
    // The dates and places as FormatVitalEvents would write them into rooms of 12 and 41
    // characters, taken without the rooms: the dates in the month-name form with their marks,
    // the places cut to their room (the blanks that would fill a room are trimmed anyway).
    const CompletedVitals completed = CompleteVitalEvents(true);
    const VitalDates& dates = completed.Dates;
    std::array<char, kMonthNameDateLength + 1> birthDate{};
    std::array<char, kMonthNameDateLength + 1> deathDate{};
    PutDateWithMonthName(std::span(birthDate).first<kMonthNameDateLength>(), dates.BirthMonthDay,
                         dates.BirthYear);
    birthDate.back() = completed.BirthMark;
    PutDateWithMonthName(std::span(deathDate).first<kMonthNameDateLength>(), dates.DeathMonthDay,
                         dates.DeathYear);
    deathDate.back() = completed.DeathMark;
    constexpr std::size_t kPlaceRoom = 41;
    const StoreState& store = Store();
    std::array<std::string, 4>& items = vitalItems_;
    for (std::string& item : items)
        item.clear();
    if (Options.Dates) {
        AppendLabelled(items[0], ChartLabel(1, 14),
                       std::string_view(birthDate.data(), birthDate.size()), false);
        AppendLabelled(items[2], ChartLabel(6, 14),
                       std::string_view(deathDate.data(), deathDate.size()), false);
    }
    if (Options.Places) {
        AppendLabelled(items[1], ChartLabel(2, 3),
                       std::string_view(store.BirthPlaceText).substr(0, kPlaceRoom), false);
        AppendLabelled(items[3], ChartLabel(7, 3),
                       std::string_view(store.DeathPlaceText).substr(0, kPlaceRoom), false);
    }
}

void ChartBoxes::CombinedLines(std::size_t fromItem, std::size_t toItem, BoxLines& lines) const {
    const std::array<std::string, 4>& items = vitalItems_;
    toItem = std::min(toItem, items.size());
    for (std::size_t i = fromItem; i < toItem;) {
        if (items[i].empty()) {
            ++i;
            continue;
        }
        std::string& line = lines.Open();
        line.append(items[i]);
        std::size_t next = i + 1;
        const bool joins =
            Options.Combine != 0 && (i == 0 || i == 2 || (i == 1 && Options.Combine == 4));
        if (joins) {
            std::size_t k = i + 1;
            while (k < toItem && items[k].empty())
                ++k;
            if (k < toItem && items[i].size() + 1 + items[k].size() <=
                                  static_cast<std::size_t>(Options.BoxWidth)) {
                line.append(" ").append(items[k]);
                next = k + 1;
            }
        }
        lines.Close();
        i = next;
    }
}

void ChartBoxes::SpouseLines(std::int16_t person, BoxLines& lines, bool held) {
    if (!Options.Full || !Options.Spouses) return;
    if (person < 1 || person > personCount_) return;
    if (!held && !ReadPersonRecord(person)) return;
    RecordNumber family = Store().CurrentPerson.FirstFamily;
    ChainWalk families(ChainDataset::Misc);
    while (!AnsweredEsc() && families.Visit(family)) {
        if (!ReadFamilyRecord(family)) break;
        const FamilyRecord& f = Store().CurrentFamily;
        const bool first = SameRecord(f.FirstSpouse, person);
        const RecordNumber spouse = first ? f.SecondSpouse : f.FirstSpouse;
        // The links are taken before the spouse's name is read.
        const RecordNumber next = first ? f.FirstSpouseNextFamily : f.SecondSpouseNextFamily;
        const FamilyDates dates{f.MarriageYear, f.MarriageMonthDay, f.EndYear, f.EndMonthDay,
                                f.PlaceRecord};
        lines.Add(std::string_view(&kSeparator, 1));
        std::string surname;
        std::string_view name =
            PersonName(spouse, Options.SplitName ? &surname : nullptr, false, ReadDamageSoFar());
        std::string withId;
        if (Options.PersonIds && spouse > 0) {
            withId = "(" + Decimal(spouse) + ") ";
            withId.append(name);
            name = withId;
        }
        AppendLabelled(lines.Open(), ChartLabel(3, 2), name, true);
        lines.Close(spouse, 3);
        if (Options.SplitName && !surname.empty()) lines.Add(surname);
        lines.AddSpouseRest(spouse, dates);
        if (!Options.AllFamilies) break;
        family = next;
    }
}

void ChartBoxes::SpouseRest(std::int16_t spouse, const FamilyDates& f, BoxLines& lines) {
    const bool known = spouse >= 1 && spouse <= personCount_;
    // Birth lines before the marriage, death lines after it; a repeat note stands alone.
    bool deathLines = false;
    if (known) {
        const Position seen = firstBoxes_.Get(static_cast<std::size_t>(spouse));
        const bool note = seen.Line != 0;
        // The note needs nothing of the record; a read that met no damage before is not
        // repeated for it.
        if (!note || !ReadsMetNoDamage(spouse)) ReadPersonOrKeep(spouse);
        if (note) {
            AddRepeatNote(lines, seen);
        } else {
            VitalItems();
            CombinedLines(0, 2, lines);
            deathLines = true;
        }
    }
    static const FamilyPlaceTexts kNoPlaces;
    const FamilyPlaceTexts& places = Options.Places ? FamilyPlaces(f.PlaceRecord) : kNoPlaces;
    // The date and the place on one line where both fit, else each on its own.
    const auto dateAndPlace = [&](std::size_t dateSlot, std::size_t placeSlot, std::int16_t mmdd,
                                  std::int16_t year, std::string_view place) {
        std::string& text = lines.Open();
        const std::size_t start = text.size();
        if (Options.Dates)
            AppendLabelled(text, ChartLabel(dateSlot, 14), MonthNameDate(mmdd, year), true);
        const std::size_t dateSize = text.size() - start;
        const std::string_view label = ChartLabel(placeSlot, 3);
        const std::string_view where = TrimView(place);
        if (where.empty()) {
            if (dateSize != 0) lines.Close();
            return;
        }
        const std::size_t whereSize =
            label.size() + (!label.empty() && label.back() != '.' ? 1 : 0) + where.size();
        const bool joined = dateSize != 0 && Options.Combine != 0 &&
                            dateSize + 1 + whereSize <= static_cast<std::size_t>(Options.BoxWidth);
        if (joined) {
            text.push_back(' ');
        } else if (dateSize != 0) {
            lines.Close();
        }
        AppendLabelled(text, label, where, true);
        lines.Close();
    };
    dateAndPlace(4, 5, f.MarriageMonthDay, f.MarriageYear, places.Marriage);
    if (Options.EndDates) dateAndPlace(9, 10, f.EndMonthDay, f.EndYear, places.End);
    if (deathLines) CombinedLines(2, 4, lines);
}

const FamilyPlaceTexts& ChartBoxes::FamilyPlaces(std::int16_t placeRecord) {
    if (const auto kept = familyPlaces_.find(placeRecord); kept != familyPlaces_.end())
        return kept->second;
    const std::int64_t damage = ReadDamageSoFar();
    FamilyPlaceTexts places = ReadFamilyPlaces(placeRecord);
    // A read that met damage is read (and shown) again where the family comes again.
    if (ReadDamageSoFar() != damage) {
        damagedPlaces_ = std::move(places);
        return damagedPlaces_;
    }
    return familyPlaces_.emplace(placeRecord, std::move(places)).first->second;
}

const std::string& ChartBoxes::MonthNameDate(std::int16_t mmdd, std::int16_t year) {
    const std::uint32_t key =
        (std::uint32_t{static_cast<std::uint16_t>(mmdd)} << 16) | static_cast<std::uint16_t>(year);
    if (const auto kept = monthNameDates_.find(key); kept != monthNameDates_.end())
        return kept->second;
    return monthNameDates_.emplace(key, FormatDateWithMonthName(mmdd, year, 0)).first->second;
}

template <typename Keep>
std::uint32_t ChartBoxes::ChainLines(std::size_t first, std::uint32_t then, Keep keep) {
    std::vector<BoxLine>& lines = rowLines_.Lines;
    std::uint32_t head = then;
    for (std::size_t k = lines.size(); k-- > first;) {
        if (!keep(lines[k])) continue;
        lines[k].Following = head;
        head = static_cast<std::uint32_t>(k);
    }
    return head;
}

void ChartBoxes::ExpandSpouseRest(Box& box) {
    const std::vector<BoxLine>& lines = rowLines_.Lines;
    while (box.Next != kNoLine && lines[box.Next].Kind == kSpouseRest) {
        const BoxLine marker = lines[box.Next];
        const FamilyDates family = rowLines_.FamilyOf(marker);
        const std::size_t before = lines.size();
        SpouseRest(marker.Person, family, rowLines_);
        // The block's lines take the marker's place.
        box.Next = ChainLines(before, marker.Following, [this](const BoxLine& line) {
            return !IsBlank(rowLines_.TextOf(line));
        });
    }
}

void ChartBoxes::LaterLines(const Box& box, BoxLines& lines) {
    const ChartNode& node = *box.Node;
    const bool known = node.Person >= 1 && node.Person <= personCount_;
    Position here = NextLinePosition();
    here.Column = (node.Half + 1) / 2;
    if (!known) {
        SpouseLines(node.Person, lines, false);
        return;
    }
    // With references the first position was taken from this box's reference already.
    Position seen = firstBoxes_.Get(static_cast<std::size_t>(node.Person));
    const bool repeat = seen.Line != 0 && !box.Referenced;
    if (seen.Line == 0) {
        seen = here;
        firstBoxes_.Set(static_cast<std::size_t>(node.Person), seen);
    }
    if (!Options.Full) {
        if (repeat) AddRepeatNote(lines, seen);
        return;
    }
    // The dates leave the person in CurrentPerson, its family chain as read.
    const bool held = ReadPersonRecord(node.Person);
    if (held) VitalLines(repeat, &seen, lines);
    SpouseLines(node.Person, lines, held);
}

void ChartBoxes::Reference(const BoxLine& line, std::int32_t column, std::size_t level, Box& box) {
    if (!references_ || line.Person < 1 || line.Person > personCount_) return;
    SharedState& s = state();
    PageState& page = s.ReportPage;
    Position at = NextLinePosition();
    if (at.Page < 1) at.Page = std::max<std::int32_t>(page.FirstPageNumber, 1);
    at.Column = column;
    if (line.Kind == 1) {
        if (firstBoxes_.Get(static_cast<std::size_t>(line.Person)).Line == 0) {
            firstBoxes_.Set(static_cast<std::size_t>(line.Person), at);
            box.Referenced = true;
        }
    }
    ReferenceReportHeader& entry = References().CurrentReportEntry;
    if (entry.FirstPage == 0) entry.FirstPage = static_cast<std::int16_t>(at.Page);
    page.ReferencePerson = line.Person;
    page.ReferenceKind = line.Kind;
    References().ReferenceText = Decimal(at.Page) + "-" + Decimal(at.Line) + ":" + Decimal(column);
    // The generation level goes in the first code byte for an ancestor chart, else the second.
    const auto code = static_cast<std::uint8_t>(std::min<std::size_t>(level, 255));
    CollectLineReference();
    (ChartType == 1 ? References().CurrentReference.Code1 : References().CurrentReference.Code2) =
        code;
    page.ReferencePage = static_cast<std::int16_t>(at.Page);
    page.ReferencePosition = at.Line;
    WriteLineReferences();
    References().ReferenceText.clear();
}

bool ChartBoxes::IsHilited(const ChartNode& node) const {
    return ChartType == 3 && (node.ChildCount > 0 || node.Person == Tree.Header.Id1 ||
                              node.Person == Tree.Header.Id2);
}

void ChartBoxes::RowBoxes(std::size_t level, bool composing) {
    const std::vector<ChartNode>& nodes = Tree.Levels[level];
    const std::int64_t W = Layout.ChartColumnWidth;
    const auto from =
        nodes.begin() + static_cast<std::ptrdiff_t>(composing ? 0 : stripFirst_[level]);
    const std::int64_t to = strip_->From + strip_->Width;
    boxes_.clear();
    if (composing) rowLines_.ClearLines();
    for (auto it = from; it != nodes.end() && (composing || StartOf(it->Half) < to); ++it) {
        Box& box = boxes_.emplace_back();
        box.Node = &*it;
        box.Hilited = IsHilited(*it);
        const std::int64_t column = StartOf(it->Half);
        box.Start = column + Options.Gap;
        box.Stem = StemOf(it->Half);
        // Everything the box puts lies within its column.
        box.Visible = column + W > strip_->From && column < to;
        box.Up = LinkUp(*it, level);
        box.Down = LinkDown(*it, level);
        if (composing) {
            const std::size_t first = rowLines_.Lines.size();
            NameLines(*it, static_cast<std::int16_t>(level), rowLines_);
            box.Next = ChainLines(first, kNoLine, [this](const BoxLine& line) {
                return !IsBlank(rowLines_.TextOf(line));
            });
        } else {
            const RowContents& kept = contents_[level];
            const auto k = static_cast<std::size_t>(it - nodes.begin());
            box.Shown = std::span<const ShownLine>(kept.Lines)
                            .subspan(kept.Starts[k], kept.Starts[k + 1] - kept.Starts[k]);
        }
    }
}

void ChartBoxes::TakeLaterLines(Box& box) {
    box.ReachedNote = true;
    const std::size_t first = rowLines_.Lines.size();
    LaterLines(box, rowLines_);
    box.Next = ChainLines(first, kNoLine, [this](const BoxLine& later) {
        const std::string_view text = rowLines_.TextOf(later);
        const bool separator = !text.empty() && text[0] == kSeparator;
        return !IsBlank(text) || later.Kind == kSpouseRest || separator;
    });
}

void ChartBoxes::PutBorder(std::int64_t boxStart, char left, char fill, char right) {
    const std::int32_t dwth = Options.BoxWidth;
    // A box the strip shows whole is written straight into the line.
    if (const std::int64_t first = WholeBoxIndex(boxStart); first >= 0) {
        char* const at = line_.data() + first;
        at[0] = left;
        std::fill_n(at + 1, dwth, fill);
        at[dwth + 1] = right;
        Touched(static_cast<std::size_t>(first + dwth + 2));
        return;
    }
    Put(boxStart, left);
    PutRun(boxStart + 1, dwth, fill);
    Put(boxStart + dwth + 1, right);
}

void ChartBoxes::PutTopBorder(const Box& box) {
    const auto& set = box.Hilited ? Symbols.Hilited : Symbols.Box;
    PutBorder(box.Start, set[1], set[7], set[3]);
    if (box.Up) Put(box.Stem, set[2]);
}

void ChartBoxes::PutBottomBorder(const Box& box) {
    const auto& set = box.Hilited ? Symbols.Hilited : Symbols.Box;
    PutBorder(box.Start, set[8], set[7], set[10]);
    if (box.Down) Put(box.Stem, set[9]);
}

void ChartBoxes::PutShown(const Box& box, const ShownLine& shown) {
    const auto& set = box.Hilited ? Symbols.Hilited : Symbols.Box;
    PutContent(box.Start, shown, rowLines_.Texts(), set[4]);
}

bool ChartBoxes::PutBoxLine(std::size_t j, std::size_t level) {
    Box& box = boxes_[j];
    // A box outside the strip puts nothing on the line: it is only composed.
    const bool drawn = box.Visible;
    if (box.Stage == 1) {
        if (box.Next == kNoLine && !box.ReachedNote) TakeLaterLines(box);
        if (box.Next != kNoLine && rowLines_.Lines[box.Next].Kind == kSpouseRest)
            ExpandSpouseRest(box);
        if (box.Next == kNoLine) box.Stage = 2;
    }
    switch (box.Stage) {
        case 0:
            if (drawn) PutTopBorder(box);
            box.Stage = 1;
            return true;
        case 1: {
            const BoxLine& line = rowLines_.Lines[box.Next];
            box.Next = line.Following;
            if (references_) Reference(line, (box.Node->Half + 1) / 2, level, box);
            const ShownLine shown = ShownOf(line);
            if (drawn) PutShown(box, shown);
            printed_.push_back({static_cast<std::uint32_t>(j), shown});
            return true;
        }
        case 2:
            if (drawn) PutBottomBorder(box);
            box.Stage = 3;
            return true;
        default:
            if (drawn && box.Down) Put(box.Stem, Symbols.Line[4]);
            return false;
    }
}

void ChartBoxes::PutKeptBoxLine(const Box& box, std::size_t k) {
    // A later strip's lines name no one: they carry no references.
    const std::size_t contents = box.Shown.size();
    if (k == 0) {
        PutTopBorder(box);
    } else if (k <= contents) {
        PutShown(box, box.Shown[k - 1]);
    } else if (k == contents + 1) {
        PutBottomBorder(box);
    } else if (box.Down) {
        Put(box.Stem, Symbols.Line[4]);
    }
}

void ChartBoxes::KeepRowContents(RowContents& kept) {
    // Each box's lines go together, in the order printed: the boxes' starts are counted first.
    std::vector<std::uint32_t>& starts = kept.Starts;
    starts.assign(boxes_.size() + 1, 0);
    for (const PrintedLine& printed : printed_)
        ++starts[printed.Box + 1];
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    kept.Lines.resize(printed_.size());
    // Placing a box's lines moves its start on to the next box's start.
    for (const PrintedLine& printed : printed_)
        kept.Lines[starts[printed.Box]++] = printed.Line;
    std::copy_backward(starts.begin(), starts.end() - 1, starts.end());
    starts[0] = 0;
}

void ChartBoxes::PrintRow(std::size_t level) {
    // The first strip printed composes every box of the row, as the whole line holds them (the
    // repeat notes and the row's height depend on all of them), and keeps what each box
    // printed; a later strip takes only the boxes it shows, found by binary search, from there.
    if (Composed(level)) {
        PrintKeptRow(level);
    } else {
        PrintComposedRow(level);
    }
}

void ChartBoxes::PrintComposedRow(std::size_t level) {
    RowBoxes(level, true);
    // The room of the last row's printed lines serves this one.
    printed_.clear();
    std::int32_t lines = 0;
    bool open = !boxes_.empty();
    // The boxes that still put something: a box that is done puts only its stem below, and
    // one without a stem in the strip nothing at all.
    std::vector<std::size_t>& putting = putting_;
    putting.resize(boxes_.size());
    std::iota(putting.begin(), putting.end(), std::size_t{0});
    while (open && !AnsweredEsc()) {
        open = false;
        for (const std::size_t j : putting)
            open = PutBoxLine(j, level) || open;
        std::erase_if(putting, [this](std::size_t j) {
            const Box& box = boxes_[j];
            return box.Stage == 3 && !(box.Visible && box.Down);
        });
        if (open) {
            PutLine();
            ++lines;
        }
    }
    BlankLine();
    if (!AnsweredEsc()) {
        KeepRowContents(contents_[level]);
        rowHeights_[level] = lines;
    }
}

void ChartBoxes::PrintKeptRow(std::size_t level) {
    RowBoxes(level, false);
    const std::int32_t height = rowHeights_[level];
    // A strip that shows none of the row's boxes has only blank lines for it.
    if (boxes_.empty() && PutBlankLines(height)) return;
    // Line k of the row is each box's line k: its top border, its content lines, its bottom
    // border, then its stem down to the row's end (no box is higher than the row).
    for (std::int32_t k = 0; k < height && !AnsweredEsc(); ++k) {
        for (const Box& box : boxes_)
            if (box.Visible) PutKeptBoxLine(box, static_cast<std::size_t>(k));
        PutLine();
    }
    BlankLine();
}

bool ChartBoxes::Composed(std::size_t level) const {
    const std::size_t nodes = Tree.Levels[level].size();
    return nodes == 0 || contents_[level].Starts.size() == nodes + 1;
}

void ChartBoxes::PrintLevels(const ChartStrip& strip) {
    SharedState& s = state();
    strip_ = &strip;
    line_.assign(static_cast<std::size_t>(std::max<std::int64_t>(strip.Width, 0)), ' ');
    lineEnd_ = 0;
    lineBlank_ = true;
    blankRun_ = 0;
    chartLines_ = 0;
    linesOnPage_ = 0;
    personCount_ = DecodeRecordNumber(Store().NameHeader.PersonCount);
    references_ = s.ReportOptions.ReportReferences == -1;
    const std::size_t count = Tree.Levels.size();
    // The connector lines are planned once for every strip, the rows composed by the first;
    // only composing looks at where each person's box came first.
    if (contents_.size() != count) {
        contents_.assign(count, {});
        rowHeights_.assign(count, 0);
    }
    bool composing = false;
    for (std::size_t level = 0; level < count; ++level)
        composing = composing || !Composed(level);
    if (composing) {
        firstBoxes_.Reset(static_cast<std::size_t>(std::max(personCount_, 0)) + 1);
        // Room for the widest row's boxes and their lines, and for the texts of all, at once.
        std::size_t widest = 0;
        std::size_t boxes = 0;
        for (const std::vector<ChartNode>& nodes : Tree.Levels) {
            widest = std::max(widest, nodes.size());
            boxes += nodes.size();
        }
        boxes_.reserve(widest);
        rowLines_.Reserve(widest * kUsualBoxLines, boxes * kUsualBoxTexts);
        printed_.reserve(widest * kUsualBoxLines);
    }
    // A later strip's blank lines go out in runs: nothing on them depends on the page they
    // fall on (no ruler, no line marks, no repeat notes or references to place).
    deferBlanks_ =
        !composing && !Options.Ruler && !strip.Wide && !strip.LeftMark && !strip.RightMark;
    if (connectors_.size() != count) {
        connectors_.clear();
        for (const std::vector<ChartNode>& nodes : Tree.Levels)
            connectors_.push_back(PlanConnector(nodes, ConnectorGeometryOf()));
    }
    // Each level's first node in the strip, found once for its row, stems and connector: after
    // the last strip's when the strips go on to the right, as they are printed, else anew.
    const ConnectorGeometry geometry = ConnectorGeometryOf();
    const bool onward = stripFirst_.size() == count && strip.From >= stripFirstFrom_;
    for (std::size_t level = 0; level < count; ++level) {
        const std::vector<ChartNode>& nodes = Tree.Levels[level];
        if (onward) {
            stripFirst_[level] =
                FirstNodeReachingAfter(nodes, geometry, strip.From, stripFirst_[level]);
        } else {
            stripFirst_.resize(count);
            stripFirst_[level] = FirstNodeReaching(nodes, geometry, strip.From);
        }
    }
    stripFirstFrom_ = strip.From;
    for (std::size_t k = 0; k < count && !AnsweredEsc(); ++k) {
        const std::size_t level = RootOnTop() ? k : count - 1 - k;
        if (k > 0) {
            const std::size_t previous = RootOnTop() ? level - 1 : level + 1;
            PrintGap(previous, level);
        }
        PrintRow(level);
    }
    PutBlankRun();
    strip_ = nullptr;
}

}  // namespace jqv
