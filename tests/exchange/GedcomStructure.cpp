/*
 * Splits the bytes of a GEDCOM file into parsed lines and collects a text for each rule they
 * break. Checker works in its constructor: Split cuts the bytes at CR LF, Parse turns the pieces
 * into lines_, and the Check methods then walk that list. CheckRecords also builds records_, in
 * which CheckHeader looks up the submitter, so it has to run first. That index points into lines_,
 * which therefore must not grow once the checks have begun. Faults come out in the order of the
 * checks, not of the lines.
 */
#include "exchange/GedcomStructure.h"

#include <cstddef>
#include <map>
#include <set>
#include <string_view>

namespace jqv::testing {

namespace {

// Counted in bytes and without the CR LF, which Split has cut off: 255 passes, 256 is a fault.
constexpr std::size_t kLongestLine = 255;

struct Line {
    int Number = 0;
    int Level = -1;
    std::string Xref;  // without the @ signs
    std::string Tag;
    std::string Value;
};

bool Digit(char c) {
    return c >= '0' && c <= '9';
}

bool TagCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || Digit(c) || c == '_';
}

// A pointer value: "@" + a text without "@" that does not begin with "#" + "@".
bool IsPointer(std::string_view value) {
    // The size test comes first because it guards front(), back() and value[1]. "@I1@" is a
    // pointer, "@@" is too short, and "@#DJULIAN@" is a calendar escape.
    return value.size() >= 3 && value.front() == '@' && value.back() == '@' && value[1] != '#' &&
           value.substr(1, value.size() - 2).find('@') == std::string_view::npos;
}

class Checker {
public:
    explicit Checker(const std::string& bytes) {
        Split(bytes);
        CheckLevels();
        CheckRecords();
        CheckHeader();
        CheckContinuations();
    }

    std::vector<std::string> Faults() const { return faults_; }

private:
    // Number 0 stands for the file as a whole, since Split counts its lines from 1.
    void Fault(int number, const std::string& what) {
        faults_.push_back("line " + std::to_string(number) + ": " + what);
    }

    void Split(const std::string& bytes) {
        if (bytes.empty()) {
            Fault(0, "the file is empty");
            return;
        }
        if (!bytes.ends_with("\r\n")) Fault(0, "the last line does not end with CR LF");
        std::size_t at = 0;
        int number = 0;
        while (at < bytes.size()) {
            const std::size_t end = bytes.find("\r\n", at);
            const std::size_t stop = end == std::string::npos ? bytes.size() : end;
            Parse(++number, std::string_view(bytes).substr(at, stop - at));
            // Without a further CR LF, stop is the file size and this step goes past it, which
            // ends the loop. After a final CR LF, at equals the size, so no empty extra line is
            // parsed.
            at = stop + 2;
        }
    }

    void Parse(int number, std::string_view text) {
        if (text.size() > kLongestLine) Fault(number, "longer than 255 characters");
        if (text.find_first_of("\r\n") != std::string_view::npos)
            Fault(number, "a line end other than CR LF");
        if (!text.empty() && text.back() == ' ') Fault(number, "ends in a blank");
        Line line;
        line.Number = number;
        std::size_t i = 0;
        while (i < text.size() && Digit(text[i]))
            ++i;
        // Levels run from 0 to 99 without a leading zero: "12" passes, "05" and "100" do not. The
        // return keeps the line out of lines_, so the later checks see its neighbours as adjacent.
        if (i == 0 || i > 2 || (i == 2 && text[0] == '0')) {
            Fault(number, "no level");
            return;
        }
        line.Level = std::stoi(std::string(text.substr(0, i)));
        if (i >= text.size() || text[i] != ' ') {
            Fault(number, "no blank after the level");
            return;
        }
        ++i;
        if (i < text.size() && text[i] == '@') {
            const std::size_t close = text.find('@', i + 1);
            // In "0 @I1@ INDI" i is 2 and close is 5, so Xref becomes "I1" and i moves to 7, where
            // the tag starts. An empty "@@" is refused.
            if (close == std::string_view::npos || close == i + 1 || close + 1 >= text.size() ||
                text[close + 1] != ' ') {
                Fault(number, "a cross-reference without its closing @ and a blank");
                return;
            }
            line.Xref = std::string(text.substr(i + 1, close - i - 1));
            i = close + 2;
        }
        const std::size_t tagFrom = i;
        while (i < text.size() && TagCharacter(text[i]))
            ++i;
        line.Tag = std::string(text.substr(tagFrom, i - tagFrom));
        // A bad tag is reported, but the line still enters lines_. "1 Name x" gives the tag "N",
        // as the scan stops at "a", and then fails for the missing blank.
        if (line.Tag.empty() || line.Tag.size() > 31) Fault(number, "no tag of 1 to 31 capitals");
        if (i < text.size()) {
            if (text[i] != ' ' || i + 1 >= text.size())
                Fault(number, "the tag is not followed by a blank and a value");
            else
                line.Value = std::string(text.substr(i + 1));
        }
        lines_.push_back(line);
    }

    void CheckLevels() {
        // Starting from -1 allows the first line level 0 and nothing deeper. A drop may be of any
        // size: 3 then 0 passes, 0 then 2 does not.
        int previous = -1;
        for (const Line& line : lines_) {
            if (line.Level > previous + 1)
                Fault(line.Number, "level " + std::to_string(line.Level) + " after level " +
                                       std::to_string(previous));
            previous = line.Level;
        }
    }

    void CheckRecords() {
        if (lines_.empty()) return;
        const Line& first = lines_.front();
        if (first.Level != 0 || first.Tag != "HEAD")
            Fault(first.Number, "the file begins not with HEAD");
        const Line& last = lines_.back();
        if (last.Level != 0 || last.Tag != "TRLR" || !last.Xref.empty() || !last.Value.empty())
            Fault(last.Number, "the file ends not with TRLR");
        std::set<std::string> used;
        for (const Line& line : lines_) {
            if (line.Level == 0 && line.Tag == "TRLR" && &line != &last)
                Fault(line.Number, "TRLR before the end");
            if (!line.Xref.empty()) {
                if (line.Level != 0) Fault(line.Number, "a cross-reference below level 0");
                if (!records_.emplace(line.Xref, &line).second)
                    Fault(line.Number, "@" + line.Xref + "@ defined again");
            } else if (line.Level == 0 && line.Tag != "HEAD" && line.Tag != "TRLR") {
                Fault(line.Number, "a record without a cross-reference");
            }
            if (IsPointer(line.Value)) used.insert(line.Value.substr(1, line.Value.size() - 2));
        }
        // Runs after the loop because a pointer may name a record further down; the set gives one
        // fault per missing record, however often it is used.
        for (const std::string& pointer : used) {
            if (!records_.contains(pointer)) Fault(0, "@" + pointer + "@ is used but not defined");
        }
    }

    // The lines of the record that starts at lines_[from], without its level-0 line.
    std::vector<const Line*> RecordLines(std::size_t from) const {
        std::vector<const Line*> record;
        for (std::size_t k = from + 1; k < lines_.size() && lines_[k].Level > 0; ++k)
            record.push_back(&lines_[k]);
        return record;
    }

    // Gives the first match at or after from, or null. It ignores the parent line, so a search at
    // level 2 must be given the lines of one block only.
    static const Line* Find(const std::vector<const Line*>& record, int level, std::string_view tag,
                            std::size_t from = 0) {
        for (std::size_t k = from; k < record.size(); ++k) {
            if (record[k]->Level == level && record[k]->Tag == tag) return record[k];
        }
        return nullptr;
    }

    void CheckHeader() {
        if (lines_.empty() || lines_.front().Tag != "HEAD") return;
        const std::vector<const Line*> head = RecordLines(0);
        const int at = lines_.front().Number;
        for (std::string_view tag : {"SOUR", "SUBM", "GEDC", "CHAR"}) {
            if (Find(head, 1, tag) == nullptr) Fault(at, "the header has no " + std::string(tag));
        }
        std::size_t gedc = head.size();
        for (std::size_t k = 0; k < head.size(); ++k) {
            if (head[k]->Level == 1 && head[k]->Tag == "GEDC") gedc = k;
        }
        // Holds only the lines below GEDC, because SOUR may have a level-2 VERS of its own that
        // would pass for this one. Without a GEDC line, gedc is head.size() and the loop does not
        // run.
        std::vector<const Line*> version;
        for (std::size_t k = gedc + 1; k < head.size() && head[k]->Level > 1; ++k)
            version.push_back(head[k]);
        if (gedc < head.size() &&
            (Find(version, 2, "VERS") == nullptr || Find(version, 2, "FORM") == nullptr))
            Fault(head[gedc]->Number, "GEDC without VERS and FORM");
        const Line* submitter = Find(head, 1, "SUBM");
        if (submitter == nullptr) return;
        if (!IsPointer(submitter->Value)) {
            Fault(submitter->Number, "SUBM without a pointer");
            return;
        }
        const auto record = records_.find(submitter->Value.substr(1, submitter->Value.size() - 2));
        if (record == records_.end() || record->second->Tag != "SUBM") {
            Fault(submitter->Number, "SUBM points at no submitter record");
            return;
        }
        const std::size_t from = static_cast<std::size_t>(record->second - lines_.data());
        if (Find(RecordLines(from), 1, "NAME") == nullptr)
            Fault(record->second->Number, "the submitter record has no NAME");
    }

    void CheckContinuations() {
        for (std::size_t k = 0; k < lines_.size(); ++k) {
            const Line& line = lines_[k];
            if (line.Tag != "CONC" && line.Tag != "CONT") continue;
            // "1 NOTE", "2 CONT", "2 CONC" is in order, but a "2 SOUR" before the CONC breaks the
            // chain. Testing k first keeps the first line from reading before the list.
            const bool placed =
                k > 0 && (lines_[k - 1].Level == line.Level - 1 ||
                          (lines_[k - 1].Level == line.Level &&
                           (lines_[k - 1].Tag == "CONC" || lines_[k - 1].Tag == "CONT")));
            if (!placed) Fault(line.Number, line.Tag + " not under the line it continues");
        }
    }

    std::vector<Line> lines_;
    std::map<std::string, const Line*> records_;
    std::vector<std::string> faults_;
};

}  // namespace

std::vector<std::string> GedcomStructureFaults(const std::string& bytes) {
    return Checker(bytes).Faults();
}

}  // namespace jqv::testing
