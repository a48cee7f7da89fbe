#pragma once
// The generation levels of the horizontal box chart: the stem lines and the connector line
// between two levels and the row of boxes of a level, each line composed over the part of the
// chart a strip shows and put out through the page engine (or as one wide line).

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "charts/HorizontalChartConnector.h"
#include "charts/HorizontalChartLayout.h"
#include "charts/HorizontalChartPersonTable.h"
#include "charts/HorizontalChartTree.h"
#include "store/FamilyPlaces.h"

namespace jqv {

struct ChartBoxOptions {
    bool Full = false;
    std::int32_t BoxWidth = 15;  // DWTH
    std::int32_t Gap = 0;        // BSEP
    std::int32_t StemLines = 0;  // STEM
    bool StripsSplitBoxes = false;
    bool Ruler = false;
    bool ParentCodes = false;
    bool AhnentafelNumbers = false;
    bool ChildNumbers = false;
    bool PersonIds = false;
    bool SplitName = false;
    bool SurnameFirst = false;
    bool SurnameUpper = false;
    bool Dates = false;
    bool EndDates = false;
    int Combine = 0;  // 0 never, 1 after a date, 4 also after the birth place
    bool Places = false;
    bool Spouses = false;
    bool AllFamilies = false;
    std::string Unknown;
    std::string SameAs;
};

// The 31 symbols by their positions 1 to 11 (box sets 1 to 10).
struct ChartSymbols {
    std::array<char, 12> Line{};
    std::array<char, 11> Box{};
    std::array<char, 11> Hilited{};
};

// The part of the chart a strip shows: chart characters From to From + Width - 1, after
// LeftOffset blanks and, with LeftMark, the five characters of the left line-number mark; with
// RightMark the right mark follows the chart's last character in the strip.
struct ChartStrip {
    std::int64_t From = 0;
    std::int64_t Width = 0;
    std::int64_t LeftOffset = 0;
    bool Wide = false;
    bool LeftMark = false;
    bool RightMark = false;
};

// The left line-number mark "nnnn>" (the number right-aligned in 4) and the right one "<n",
// on every fifth chart line; blank (left) or empty (right) on the others.
std::string LeftLineMark(std::int32_t line);
std::string RightLineMark(std::int32_t line);

class ChartBoxes {
public:
    HorizontalChartLayout Layout;
    ChartTree Tree;
    ChartBoxOptions Options;
    ChartSymbols Symbols;
    std::int16_t ChartType = 2;
    char FatherCode = 'F';
    char MotherCode = 'M';
    std::int64_t ChartWidth = 0;
    std::int64_t InsideMargin = 0;
    std::int64_t OutsideMargin = 0;
    std::size_t LongestContent = 0;

    // Every generation level in the order of the base location, clipped to the strip; with
    // references, every person in a box and every spouse is referenced (only the first strip
    // printed has them on).
    void PrintLevels(const ChartStrip& strip);

private:
    struct Position {
        std::int32_t Page = 0;
        std::int32_t Line = 0;
        std::int32_t Column = 0;
    };
    // The family fields a spouse block shows, taken from the family record as its spouse's name
    // line is composed.
    struct FamilyDates {
        std::int16_t MarriageYear = 0;
        std::int16_t MarriageMonthDay = 0;
        std::int16_t EndYear = 0;
        std::int16_t EndMonthDay = 0;
        std::int16_t PlaceRecord = 0;
    };
    // A content line, its text at At in the chart's text room; Person and Kind (1 the box's
    // person, 3 a spouse) on the line that names a person. The lines a box still has to print
    // are chained from the box's Next through Following.
    struct BoxLine {
        std::uint32_t At = 0;
        std::uint32_t Size = 0;
        std::int16_t Person = 0;
        std::int16_t Kind = 0;
        std::uint32_t Following = 0;
        // With Kind kSpouseRest: the fields of the family whose spouse block goes on here, in
        // the row's family room, composed only when the box reaches it, so that a spouse whose
        // own box has begun meanwhile gets its note.
        std::uint32_t Family = 0;
    };
    static constexpr std::int16_t kSpouseRest = -1;
    static constexpr std::uint32_t kNoLine = UINT32_MAX;
    // The content lines of a row's boxes, kept from one row to the next so that composing a row
    // allocates nothing once the room has grown, with their texts one after another in a room
    // kept for the whole chart: the lines a row printed in the first strip are shown from it in
    // every later strip.
    class BoxLines {
    public:
        std::vector<BoxLine> Lines;
        std::string_view TextOf(const BoxLine& line) const {
            return std::string_view(texts_).substr(line.At, line.Size);
        }
        std::string_view Texts() const { return texts_; }
        // Appends the text at from, cut to width, after the texts; where it starts.
        std::size_t AppendCut(std::size_t from, std::size_t size, std::size_t width);
        // The room a new line's text is appended to, until Close makes it a line.
        std::string& Open() {
            open_ = texts_.size();
            return texts_;
        }
        void Close(std::int16_t person = 0, std::int16_t kind = 0) {
            Lines.push_back({static_cast<std::uint32_t>(open_),
                             static_cast<std::uint32_t>(texts_.size() - open_), person, kind,
                             kNoLine, 0});
            open_ = texts_.size();
        }
        void Add(std::string_view text, std::int16_t person = 0, std::int16_t kind = 0) {
            Open().append(text);
            Close(person, kind);
        }
        // The place where the spouse's block of a family with these fields goes on.
        void AddSpouseRest(std::int16_t spouse, const FamilyDates& family) {
            Add({}, spouse, kSpouseRest);
            Lines.back().Family = static_cast<std::uint32_t>(families_.size());
            families_.push_back(family);
        }
        const FamilyDates& FamilyOf(const BoxLine& marker) const {
            return families_[marker.Family];
        }
        void Reserve(std::size_t lines, std::size_t characters) {
            Lines.reserve(lines);
            texts_.reserve(characters);
        }
        // The lines go for the next row's; their texts stay.
        void ClearLines() {
            Lines.clear();
            families_.clear();
        }

    private:
        std::string texts_;
        std::vector<FamilyDates> families_;
        std::size_t open_ = 0;
    };
    // A content line as the box shows it: trimmed and cut to the box width (the text at At in
    // the chart's texts), with the blanks that centre it; or the separator line before a spouse.
    // Size and Offset lie within the box width, an option of 16 bits.
    struct ShownLine {
        std::uint32_t At = 0;
        std::uint16_t Size : 15 = 0;
        std::uint16_t Separator : 1 = 0;
        std::int16_t Offset = 0;
    };
    // The content lines a row's boxes printed in the first strip: box k's are Lines[Starts[k]]
    // to before Lines[Starts[k + 1]].
    struct RowContents {
        std::vector<ShownLine> Lines;
        std::vector<std::uint32_t> Starts;
    };
    struct Box {
        const ChartNode* Node = nullptr;
        // Where the box and its stem stand, whether the strip shows any of its column, and
        // whether it links up and down.
        std::int64_t Start = 0;
        std::int64_t Stem = 0;
        bool Visible = false;
        bool Up = false;
        bool Down = false;
        int Stage = 0;  // 0 top border, 1 content, 2 bottom border, 3 done
        bool ReachedNote = false;
        bool Referenced = false;  // this box recorded the person's first position
        bool Hilited = false;
        // While composing, the first of the lines still to print (kNoLine: none); in a later
        // strip, the lines the box printed in the first one.
        std::uint32_t Next = kNoLine;
        std::span<const ShownLine> Shown;
    };

    bool KnownPerson(std::int32_t person) const;
    // Whether the person's name was kept: its reads met no damage.
    bool ReadsMetNoDamage(std::int32_t person) const;
    // The box content lines before the repeat note or dates: the name lines.
    // Appended to lines.
    void NameLines(const ChartNode& node, std::int16_t level, BoxLines& lines);
    // What goes before the name: on an ancestor chart the ahnentafel number or the parent code
    // and the link mark, on the others the child number and the link mark; none on level 0.
    // held is set once a read of the node's person succeeded.
    std::string NamePrefix(const ChartNode& node, std::int16_t level, bool& held);
    std::string AncestorPrefix(const ChartNode& node) const;
    std::string DescendantPrefix(const ChartNode& node, bool& held);
    // "(id)", below the root of a chart of descendants with spouses "(id:other parent)" and the
    // other parent's link mark.
    std::string IdText(const ChartNode& node, std::int16_t level, bool& held);
    // The lines from state 4 on, appended to lines: the repeat note or the dates and places,
    // then the spouses.
    void LaterLines(const Box& box, BoxLines& lines);

    void PrintGap(std::size_t upper, std::size_t lower);
    void PrintConnector(std::size_t level);
    ConnectorGeometry ConnectorGeometryOf() const;
    void PrintRow(std::size_t level);
    // The row composed box by box as its lines go out, in the first strip printed.
    void PrintComposedRow(std::size_t level);
    // The row from the lines its boxes printed in the first strip.
    void PrintKeptRow(std::size_t level);
    // The content lines the boxes of the row just composed printed, box by box, into kept.
    void KeepRowContents(RowContents& kept);
    bool IsHilited(const ChartNode& node) const;
    // The row's boxes into boxes_: with composing every box with its name lines, else the boxes
    // inside the strip with the lines they printed in the first strip.
    void RowBoxes(std::size_t level, bool composing);
    // The box's lines from the repeat note or dates on, once its name lines are out.
    void TakeLaterLines(Box& box);
    // Chains the row's lines from first on that keep holds, in their order, ahead of then; the
    // first of them, or then when none is kept.
    template <typename Keep>
    std::uint32_t ChainLines(std::size_t first, std::uint32_t then, Keep keep);
    // Where the box from boxStart on begins in the line when the strip shows all of it, else -1.
    std::int64_t WholeBoxIndex(std::int64_t boxStart) const {
        const std::int64_t first = boxStart - strip_->From;
        const std::int32_t dwth = Options.BoxWidth;
        const bool whole =
            dwth >= 0 && first >= 0 && first + dwth + 2 <= static_cast<std::int64_t>(line_.size());
        return whole ? first : -1;
    }
    // A box's top or bottom border.
    void PutBorder(std::int64_t boxStart, char left, char fill, char right);
    // The part of box j of the row on the line being composed, keeping a content line in
    // printed_; false once the box is done (only the stem below it goes on).
    bool PutBoxLine(std::size_t j, std::size_t level);
    // The part of a box of a later strip on line k of its row.
    [[gnu::always_inline]] inline void PutKeptBoxLine(const Box& box, std::size_t k);
    void PutTopBorder(const Box& box);
    void PutBottomBorder(const Box& box);
    [[gnu::always_inline]] inline void PutShown(const Box& box, const ShownLine& shown);
    void PrintRuler();
    void PutLine();
    // Blanks the composed line as far as anything was put on it.
    void BlankLine();
    // Something was put on the composed line before index end.
    void Touched(std::size_t end) {
        lineEnd_ = std::max(lineEnd_, end);
        lineBlank_ = false;
    }
    // The blank lines held back in a later strip, as one run.
    void PutBlankRun();
    // count blank lines held back at once, as count calls of PutLine on a blank line would;
    // false (nothing done) where blank lines are not held back or the line is not blank.
    bool PutBlankLines(std::int64_t count);
    // The composed line with the strip's offset and marks (number 0: none) to the output.
    [[gnu::always_inline]] inline void SendLine(std::int32_t number);
    // References the person a content line names, with the line it goes on.
    void Reference(const BoxLine& line, std::int32_t column, std::size_t level, Box& box);
    bool HasChildren(const ChartNode& node, std::size_t level) const;
    bool LinkDown(const ChartNode& node, std::size_t level) const;
    bool LinkUp(const ChartNode& node, std::size_t level) const;
    std::int64_t StemOf(std::int32_t half) const;
    std::int64_t StartOf(std::int32_t half) const;
    void Put(std::int64_t at, char c);
    // count characters c from column at on, as far as the strip shows them.
    void PutRun(std::int64_t at, std::int64_t count, char c);
    // The text from column at on, as far as the strip shows it.
    void PutSpan(std::int64_t at, std::string_view text);
    // The content line as the box shows it, its text where the line's stands or, cut, after the
    // texts; notes the longest content of a full chart.
    ShownLine ShownOf(const BoxLine& line);
    [[gnu::always_inline]] inline void PutContent(std::int64_t boxStart, const ShownLine& content,
                                                  std::string_view texts, char side);
    // Whether the first strip has composed the level's row.
    bool Composed(std::size_t level) const;
    Position NextLinePosition() const;
    // Appends the note that the person's box came first at first.
    void PutRepeatNote(std::string& text, const Position& first) const;
    void AddRepeatNote(BoxLines& lines, const Position& first) const;
    // The person's name, with SplitName the given names and the surname into surnameLine; the
    // text lasts until the next call. With held, CurrentPerson holds the person already, read
    // since the damage count was damage.
    std::string_view PersonName(std::int16_t person, std::string* surnameLine, bool held,
                                std::int64_t damage);
    void VitalLines(bool withNote, const Position* note, BoxLines& lines);
    // The current person's items 0 birth date, 1 birth place, 2 death date, 3 death place, each
    // labelled, empty where not shown, into vitalItems_.
    void VitalItems();
    // The items of vitalItems_ from fromItem to before toItem as lines appended to lines, an
    // item joined to the next where both fit.
    void CombinedLines(std::size_t fromItem, std::size_t toItem, BoxLines& lines) const;
    // With held, CurrentPerson holds the person already.
    void SpouseLines(std::int16_t person, BoxLines& lines, bool held);
    // A spouse block from the spouse's repeat note or birth lines on: the marriage lines and the
    // spouse's death lines, appended to lines.
    void SpouseRest(std::int16_t spouse, const FamilyDates& family, BoxLines& lines);
    // Replaces the deferred spouse block at the front of the box's lines by its lines.
    void ExpandSpouseRest(Box& box);
    // The places of a family's place record, read once in the run where the read met no
    // damage (the family file does not change while the chart is printed).
    const FamilyPlaceTexts& FamilyPlaces(std::int16_t placeRecord);
    // A family date with its month's name as a flowing text, formatted once in the run.
    const std::string& MonthNameDate(std::int16_t mmdd, std::int16_t year);
    bool RootOnTop() const { return Layout.ChartBaseLocation != 2; }

    const ChartStrip* strip_ = nullptr;
    std::string line_;          // the strip's part of the chart line being composed
    bool lineBlank_ = true;     // nothing has been put on line_ since it was blanked
    std::size_t lineEnd_ = 0;   // line_ is blank from here on
    bool deferBlanks_ = false;  // blank lines are held back and put out in runs
    std::int64_t blankRun_ = 0;
    std::int32_t linesOnPage_ = 0;
    std::int32_t chartLines_ = 0;
    ChartPersonTable<Position> firstBoxes_;  // by person id
    std::int32_t personCount_ = 0;
    std::vector<std::vector<ConnectorStep>> connectors_;  // by level
    // By level: the first node whose column reaches the strip.
    std::vector<std::size_t> stripFirst_;
    std::int64_t stripFirstFrom_ = 0;  // the strip start stripFirst_ was found for
    // By level: the content lines each box printed in the first strip, and the lines of the row.
    std::vector<RowContents> contents_;
    // While composing a row: the content lines the boxes printed, in the order printed, with
    // the box each is of.
    struct PrintedLine {
        std::uint32_t Box = 0;
        ShownLine Line;
    };
    std::vector<PrintedLine> printed_;
    std::vector<std::int32_t> rowHeights_;
    bool references_ = false;
    std::vector<Box> boxes_;            // the row being printed
    std::vector<std::size_t> putting_;  // the row's boxes that still put something
    std::string sent_;                  // the wide line SendLine puts out
    BoxLines rowLines_;                 // the content lines of the row's boxes
    // Room for the labelled vital items of the person whose lines are being composed.
    std::array<std::string, 4> vitalItems_;
    // By place record: the places read from it without damage.
    std::unordered_map<std::int16_t, FamilyPlaceTexts> familyPlaces_;
    FamilyPlaceTexts damagedPlaces_;  // the places of the last read that met damage
    // By person: the whole name where its reads met no damage, its text in keptNameTexts_.
    struct KeptName {
        std::uint32_t At = 0;
        std::uint32_t Size = 0;
    };
    ChartPersonTable<KeptName> keptNames_;
    std::string keptNameTexts_;
    std::string nameRoom_;  // the name PersonName composed last
    // By month and day in the high half and year in the low: the date's text.
    std::unordered_map<std::uint32_t, std::string> monthNameDates_;
};

}  // namespace jqv
