#include "exchange/GedcomHeldValues.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string_view>
#include <utility>

#include "core/SharedState.h"
#include "exchange/GedcomImport.h"
#include "exchange/GedcomImportRun.h"
#include "exchange/GedcomLineReader.h"
#include "exchange/GedcomState.h"
#include "exchange/GedcomTagTable.h"
#include "exchange/GedcomValueParsers.h"
#include "platform/CodePage.h"
#include "platform/Text.h"

namespace jqv::testing {

namespace {

// A line of the exported file.
struct ExportLine {
    int Level = 0;
    std::string Tag;
    std::string Pointer;  // without its @ signs
    std::string Value;
};

struct ExportRecord {
    std::string Xref;
    std::string Tag;
    std::vector<ExportLine> Lines;
};

ExportLine ParseLine(std::string_view text) {
    ExportLine line;
    std::size_t at = text.find(' ');
    line.Level = static_cast<int>(Val(text.substr(0, at)));
    if (at == std::string_view::npos) return line;
    text.remove_prefix(at + 1);
    if (line.Level == 0 && !text.empty() && text.front() == '@') {
        const std::size_t close = text.find('@', 1);
        if (close == std::string_view::npos) return line;
        line.Pointer = std::string(text.substr(1, close - 1));
        text.remove_prefix(std::min(text.size(), close + 2));
    }
    at = text.find(' ');
    line.Tag = std::string(text.substr(0, at));
    line.Value = at == std::string_view::npos ? std::string() : std::string(text.substr(at + 1));
    if (line.Level > 0 && line.Value.size() > 2 && line.Value.front() == '@' &&
        line.Value.back() == '@') {
        line.Pointer = line.Value.substr(1, line.Value.size() - 2);
        line.Value.clear();
    }
    return line;
}

std::vector<ExportRecord> ParseExport(const std::string& bytes) {
    std::vector<ExportRecord> records;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = bytes.find('\n', at);
        if (end == std::string::npos) end = bytes.size();
        std::string_view text(bytes.data() + at, end - at);
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        at = end + 1;
        if (text.empty()) continue;
        const ExportLine line = ParseLine(text);
        if (line.Level == 0)
            records.push_back({line.Pointer, line.Tag, {}});
        else if (!records.empty())
            records.back().Lines.push_back(line);
    }
    return records;
}

// A text as the comparison sees it: in UTF-8, without blanks and control characters (the
// export writes none), ASCII letters in lower case.
std::string Squeezed(std::string_view utf8) {
    std::string out;
    for (const char c : utf8) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= ' ' || u == 0x7F) continue;
        out += u < 0x80 ? static_cast<char>(std::tolower(u)) : c;
    }
    return out;
}

std::string Digits(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c >= '0' && c <= '9') out += c;
    }
    return out;
}

std::string UpperTrimmed(std::string_view text) {
    std::string out = Trim(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

// The tag the loaded table gives a key; a run of full stops (the filler) where the dialect has
// no such line.
std::string TagOf(std::string_view key) {
    return RTrim(Gedcom().GedcomTagTable[static_cast<std::size_t>(GedcomSlot(key))]);
}

bool NoLine(const std::string& tag) {
    return tag.empty() || tag.find_first_not_of('.') == std::string::npos;
}

bool TagIsOneOf(const std::string& tag, std::initializer_list<const char*> keys) {
    return std::any_of(keys.begin(), keys.end(),
                       [&tag](const char* key) { return TagOf(key) == tag; });
}

// The month names of the import's date parser while it lives; the caller's after.
class ImportMonths {
public:
    ImportMonths() : saved_(state().MonthTable) { SetGedcomImportMonthTable(); }
    ~ImportMonths() { state().MonthTable = saved_; }
    ImportMonths(const ImportMonths&) = delete;
    ImportMonths& operator=(const ImportMonths&) = delete;

private:
    std::vector<std::string> saved_;
};

// The dates of a value, with the dialect loaded: the first, and the one after a range word
// ("FROM 1930 TO 15 Jun 1950", "FROM 19300000 TO 19500615"); a piece the parser does not read
// is read once more without its first word ("FROM 19300000").
std::vector<HeldDate> DatesOf(std::string_view value) {
    const std::string upper = UpperTrimmed(value);
    // The export's text of a year not known: the year 9999 without month and day.
    if (upper == "???") {
        HeldDate unknown;
        unknown.Year = 9999;
        return {unknown};
    }
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t at = 0; at < upper.size(); ++at) {
        for (const std::string_view word : {" TO ", " AND ", " UNTIL "}) {
            if (upper.compare(at, word.size(), word) != 0) continue;
            pieces.push_back(upper.substr(start, at - start));
            start = at + 1;
        }
    }
    pieces.push_back(upper.substr(start));
    std::vector<HeldDate> dates;
    for (const std::string& piece : pieces) {
        for (const std::string& text :
             {piece, piece.substr(std::min(piece.size(), piece.find(' ') + 1))}) {
            HeldDate date;
            date.Qualifier = " ";
            if (!ParseGedcomDate(text, date.Year, date.MonthDay, date.Qualifier) ||
                (date.Year == 0 && date.MonthDay == 0))
                continue;
            dates.push_back(date);
            break;
        }
    }
    return dates;
}

bool Doubtful(const std::string& qualifier) {
    return qualifier == "A" || qualifier == "?";
}

// The tag dialect 1 writes for an event or an end of the type, where it has one of its own
// ("BAPTISM" is a BAPM line, a divorce a DIV line); empty elsewhere.
std::string OwnTagOfType(const std::string& value) {
    const std::string upper = UpperTrimmed(value);
    for (const GedcomTagEvent& event : kGedcomTagEvents) {
        if (!event.Tag.empty() && upper == event.Code) return std::string(event.Tag);
    }
    if (GedcomTypeNamesDivorce(Trim(value))) return "DIV";
    return {};
}

// How the listing files an entry under a record: the number of its cross-reference, or the
// cross-reference written out.
std::string ListedRecord(const std::string& xref) {
    const std::int16_t number = GedcomReferenceNumber(xref);
    return number != 0 ? std::to_string(number) : "@" + xref + "@";
}

using SpousePair = std::pair<std::string, std::string>;

class Evidence {
public:
    Evidence(const std::vector<HeldValue>& values, const HeldRecordTags& tags,
             const std::string& exported, const std::vector<std::string>& listing)
        : values_(values), tags_(tags), records_(ParseExport(exported)) {
        for (std::size_t r = 0; r < records_.size(); ++r) {
            if (!records_[r].Xref.empty()) byXref_[records_[r].Xref] = r;
        }
        MapPersons();
        MapFamilies();
        for (const std::string& entry : listing) {
            const std::vector<std::string> words = Words(entry);
            if (words.size() >= 2) listed_.insert({words[0], words[1]});
        }
    }

    // Empty when the export shows the value or the listing names it; else what was looked for.
    std::string Missing(std::size_t index) const {
        const HeldValue& v = values_[index];
        if (NoLineInDialect1(v)) return {};
        std::vector<const ExportRecord*> scope;
        if (!Scope(v.Line, scope)) return "its record in the export";
        switch (v.What) {
            case HeldValue::Kind::Nothing:
                return {};
            case HeldValue::Kind::Record:
                return v.Line.Value.empty() ? std::string() : Text(v, scope);
            case HeldValue::Kind::Pointer:
                return Pointer(v);
            case HeldValue::Kind::Tie:
                return Tie(v, scope);
            case HeldValue::Kind::Name:
                return Name(v, scope);
            case HeldValue::Kind::Date:
                return Date(v, scope);
            case HeldValue::Kind::Time:
                return Time(v, scope);
            case HeldValue::Kind::Mark:
                return Mark(v, scope);
            case HeldValue::Kind::Phone:
                return Phone(v, scope);
            case HeldValue::Kind::Text:
                return Text(v, scope);
        }
        return {};
    }

private:
    static std::vector<std::string> Words(const std::string& text) {
        std::vector<std::string> words;
        std::size_t at = 0;
        while (words.size() < 2) {
            at = text.find_first_not_of(' ', at);
            if (at == std::string::npos) break;
            const std::size_t end = std::min(text.find(' ', at), text.size());
            words.push_back(text.substr(at, end - at));
            at = end;
        }
        return words;
    }

    // Dialect 1 has no line for the value, nor for the block it is in (a military or medical
    // item); a date of such a line still has its place in the date text.
    static bool NoLineInDialect1(const HeldValue& v) {
        const auto none = [](const std::vector<std::string>& keys) {
            return !keys.empty() && std::all_of(keys.begin(), keys.end(),
                                                [](const auto& key) { return NoLine(TagOf(key)); });
        };
        if (none(v.BlockKeys)) return true;
        return v.What != HeldValue::Kind::Date && v.What != HeldValue::Kind::Pointer &&
               v.What != HeldValue::Kind::Record && none(v.Keys);
    }

    const ExportRecord* Find(const std::string& xref) const {
        const auto found = byXref_.find(xref);
        return found == byXref_.end() ? nullptr : &records_[found->second];
    }

    // Persons have the ids of the order of their INDI records.
    void MapPersons() {
        int n = 0;
        for (const HeldValue& v : values_) {
            if (v.What == HeldValue::Kind::Record && v.Line.RecordTag == tags_.Person)
                persons_[v.Line.RecordXref] = "I" + std::to_string(++n);
        }
    }

    std::string PersonOf(const std::string& xref) const {
        const auto found = persons_.find(xref);
        return found == persons_.end() ? std::string() : found->second;
    }

    // A family of the file is known by its first husband and wife, as the export names them.
    void MapFamilies() {
        std::string block;
        for (const HeldValue& v : values_) {
            const GedcomHeldLine& l = v.Line;
            if (l.RecordTag != tags_.Family) continue;
            if (l.Level == 0) pairs_[l.RecordXref];
            if (l.Level == 1) block = l.Tag;
            if (v.What != HeldValue::Kind::Pointer) continue;
            const bool spouseLine =
                l.Level == 1 || (l.Level == 2 && !tags_.Spouse.empty() && l.Tag == tags_.Spouse);
            if (!spouseLine) continue;
            const std::string& tag = l.Level == 1 ? l.Tag : block;
            SpousePair& pair = pairs_[l.RecordXref];
            if (tag == tags_.Husband && pair.first.empty()) pair.first = PersonOf(l.Pointer);
            if (tag == tags_.Wife && pair.second.empty()) pair.second = PersonOf(l.Pointer);
        }
    }

    static SpousePair ExportSpouses(const ExportRecord& record) {
        SpousePair pair;
        for (const ExportLine& line : record.Lines) {
            if (line.Level != 1) continue;
            if (line.Tag == "HUSB" && pair.first.empty()) pair.first = line.Pointer;
            if (line.Tag == "WIFE" && pair.second.empty()) pair.second = line.Pointer;
        }
        return pair;
    }

    // The exported families of the spouses of the file's family.
    std::vector<const ExportRecord*> FamiliesOf(const std::string& familyXref) const {
        std::vector<const ExportRecord*> families;
        const auto pair = pairs_.find(familyXref);
        if (pair == pairs_.end() || (pair->second.first.empty() && pair->second.second.empty()))
            return families;
        for (const ExportRecord& record : records_) {
            if (record.Tag == "FAM" && ExportSpouses(record) == pair->second)
                families.push_back(&record);
        }
        return families;
    }

    // The export records the line's value may be in: the person's record; the family's with its
    // spouses' and children's (a further event of the family is the husband's, a child's tie is
    // the child's); or the whole file.
    bool Scope(const GedcomHeldLine& line, std::vector<const ExportRecord*>& scope) const {
        if (line.RecordTag == tags_.Person) {
            const ExportRecord* person = Find(PersonOf(line.RecordXref));
            if (person == nullptr) return false;
            scope.push_back(person);
            return true;
        }
        if (line.RecordTag == tags_.Family) {
            for (const ExportRecord* family : FamiliesOf(line.RecordXref)) {
                scope.push_back(family);
                for (const ExportLine& member : family->Lines) {
                    if (const ExportRecord* person = Find(member.Pointer)) scope.push_back(person);
                }
            }
            return !scope.empty();
        }
        for (const ExportRecord& record : records_)
            scope.push_back(&record);
        return true;
    }

    static std::string Joined(const std::vector<const ExportRecord*>& scope,
                              std::initializer_list<const char*> tags = {}) {
        std::string text;
        for (const ExportRecord* record : scope) {
            for (const ExportLine& line : record->Lines) {
                const bool wanted = tags.size() == 0 ||
                                    std::any_of(tags.begin(), tags.end(),
                                                [&line](const char* t) { return line.Tag == t; });
                if (wanted) text += Squeezed(line.Value);
            }
        }
        return text;
    }

    template <typename Match>
    static bool AnyLine(const std::vector<const ExportRecord*>& scope, Match match) {
        for (const ExportRecord* record : scope) {
            if (std::any_of(record->Lines.begin(), record->Lines.end(), match)) return true;
        }
        return false;
    }

    // A value of a few characters is a line's whole value; a longer one is in the text of the
    // records, however the export breaks its lines; a type is also the event's own tag.
    static std::string Text(const HeldValue& v, const std::vector<const ExportRecord*>& scope) {
        const std::string wanted = Squeezed(Cp1252ToUtf8(v.Line.Value));
        const std::string tag = OwnTagOfType(v.Line.Value);
        if (!tag.empty() &&
            AnyLine(scope, [&tag](const ExportLine& line) { return line.Tag == tag; }))
            return {};
        if (wanted.size() > 2)
            return Joined(scope).find(wanted) != std::string::npos ? std::string()
                                                                   : "the text " + wanted;
        if (AnyLine(scope,
                    [&wanted](const ExportLine& line) { return Squeezed(line.Value) == wanted; }))
            return {};
        return "a line of the value " + wanted;
    }

    static std::string Phone(const HeldValue& v, const std::vector<const ExportRecord*>& scope) {
        const std::string wanted = Digits(v.Line.Value);
        return Digits(Joined(scope, {"PHON"})).find(wanted) != std::string::npos
                   ? std::string()
                   : "the phone number " + wanted;
    }

    static std::string Name(const HeldValue& v, const std::vector<const ExportRecord*>& scope) {
        std::string surname;
        std::string given;
        const GedcomNameParts parts = ParseGedcomName(v.Line.Value, surname, given);
        const std::string names = Joined(scope, {"NAME", "GIVN", "SURN"});
        for (const std::string& part : {parts.Surname, parts.GivenNames}) {
            const std::string wanted = Squeezed(Cp1252ToUtf8(part));
            if (names.find(wanted) == std::string::npos) return "the name part " + wanted;
        }
        return {};
    }

    // Each date of the value, its day and year as written and a doubt as doubt ("!" has no form
    // in dialect 1); a death or an end not dated is its event's line.
    static std::string Date(const HeldValue& v, const std::vector<const ExportRecord*>& scope) {
        for (const HeldDate& wanted : v.Dates) {
            if (wanted.Year == 9999 && wanted.MonthDay == 0) {
                const bool shown = AnyLine(scope, [&v](const ExportLine& line) {
                    return line.Tag == "DEAT" ||
                           std::any_of(v.BlockKeys.begin(), v.BlockKeys.end(),
                                       [&line](const auto& key) { return TagOf(key) == line.Tag; });
                });
                if (shown) continue;
                return "a death line or its block's line";
            }
            const bool found = AnyLine(scope, [&wanted](const ExportLine& line) {
                if (line.Tag != "DATE") return false;
                const std::vector<HeldDate> dates = DatesOf(line.Value);
                return std::any_of(dates.begin(), dates.end(), [&wanted](const HeldDate& d) {
                    return d.Year == wanted.Year && d.MonthDay == wanted.MonthDay &&
                           (!Doubtful(wanted.Qualifier) || Doubtful(d.Qualifier));
                });
            });
            if (!found)
                return "a date of year " + std::to_string(wanted.Year) + ", month and day " +
                       std::to_string(wanted.MonthDay) + ", qualifier '" + wanted.Qualifier + "'";
        }
        return {};
    }

    static std::string Time(const HeldValue& v, const std::vector<const ExportRecord*>& scope) {
        const bool found = AnyLine(scope, [&v](const ExportLine& line) {
            std::int16_t time = -1;
            return line.Tag == "TIME" &&
                   ParseGedcomTime(line.Value, time) != GedcomTimeRead::NotATime && time == v.Time;
        });
        return found ? std::string() : "a time " + std::to_string(v.Time);
    }

    // The doubt mark of a quality line makes its block's date doubtful; a block without a date
    // has no line for it in dialect 1, nor has any other mark.
    static std::string Mark(const HeldValue& v, const std::vector<const ExportRecord*>& scope) {
        const std::string value = Trim(v.Line.Value);
        if ((value != "0" && value != "?") || !v.BlockDated) return {};
        const bool found = AnyLine(scope, [](const ExportLine& line) {
            if (line.Tag != "DATE") return false;
            const std::vector<HeldDate> dates = DatesOf(line.Value);
            return !dates.empty() && Doubtful(dates.front().Qualifier);
        });
        return found ? std::string() : "a doubtful date";
    }

    // A child's tie to its parents: a birth tie is the plain one; an adoption is an adoption
    // line of the child. A tie of a pointer the listing names goes with it.
    std::string Tie(const HeldValue& v, const std::vector<const ExportRecord*>& scope) const {
        const std::string value = UpperTrimmed(v.Line.Value);
        if (value == "BIRTH" || value == "NATURAL" || value == "BIOLOGICAL") return {};
        if (v.PointerAbove >= 0 &&
            TieListed(values_[static_cast<std::size_t>(v.PointerAbove)].Line))
            return {};
        const bool found = AnyLine(scope, [](const ExportLine& line) {
            return line.Tag == "ADOP" ||
                   (line.Tag == "PEDI" && UpperTrimmed(line.Value) == "ADOPTED");
        });
        return found ? std::string() : "an adoption line";
    }

    // The listing has an entry under the person and the family the line ties.
    bool TieListed(const GedcomHeldLine& l) const {
        const bool fromPerson = l.RecordTag == tags_.Person;
        const std::string person = fromPerson ? l.RecordXref : l.Pointer;
        const std::string family = fromPerson ? l.Pointer : l.RecordXref;
        return listed_.count({ListedRecord(person), ListedRecord(family)}) != 0;
    }

    // A pointer makes a tie: a person and a family hold each other (a family of the same spouses
    // does, as the family file ties children to their parents), two persons share a family, two
    // families a spouse.
    std::string Pointer(const HeldValue& v) const {
        const GedcomHeldLine& l = v.Line;
        const bool fromPerson = l.RecordTag == tags_.Person;
        const bool fromFamily = l.RecordTag == tags_.Family;
        const bool toPerson = !PersonOf(l.Pointer).empty();
        const bool toFamily = pairs_.count(l.Pointer) != 0;
        if ((!fromPerson && !fromFamily) || (!toPerson && !toFamily)) return {};
        if (fromPerson && toPerson) return PersonsShareAFamily(l);
        if (fromFamily && toFamily) return FamiliesShareASpouse(l);
        if (TieListed(l)) return {};
        const std::string person = PersonOf(fromPerson ? l.RecordXref : l.Pointer);
        const std::string family = fromPerson ? l.Pointer : l.RecordXref;
        for (const ExportRecord* record : FamiliesOf(family)) {
            if (HoldsPointer(*record, person)) return {};
        }
        return "a family of the spouses of " + family + " that holds " + person;
    }

    std::string PersonsShareAFamily(const GedcomHeldLine& l) const {
        const std::string self = PersonOf(l.RecordXref);
        const std::string other = PersonOf(l.Pointer);
        for (const ExportRecord& record : records_) {
            if (record.Tag == "FAM" && HoldsPointer(record, self) && HoldsPointer(record, other))
                return {};
        }
        return "a family of " + self + " and " + other;
    }

    std::string FamiliesShareASpouse(const GedcomHeldLine& l) const {
        const auto self = pairs_.find(l.RecordXref);
        const auto other = pairs_.find(l.Pointer);
        if (self == pairs_.end() || other == pairs_.end()) return {};
        for (const std::string& spouse : {self->second.first, self->second.second}) {
            if (!spouse.empty() &&
                (spouse == other->second.first || spouse == other->second.second))
                return {};
        }
        return "a spouse of both " + l.RecordXref + " and " + l.Pointer;
    }

    static bool HoldsPointer(const ExportRecord& record, const std::string& xref) {
        return std::any_of(record.Lines.begin(), record.Lines.end(),
                           [&xref](const ExportLine& line) { return line.Pointer == xref; });
    }

    const std::vector<HeldValue>& values_;
    const HeldRecordTags& tags_;
    std::vector<ExportRecord> records_;
    std::map<std::string, std::size_t> byXref_;
    std::map<std::string, std::string> persons_;  // by the file's cross-reference
    std::map<std::string, SpousePair> pairs_;     // the same
    std::set<std::pair<std::string, std::string>> listed_;
};

// The keys of each tag of the loaded table.
std::map<std::string, std::vector<std::string>> KeysByTag() {
    std::map<std::string, std::vector<std::string>> keys;
    for (const std::string_view key : GedcomKeys()) {
        const std::string tag = TagOf(key);
        if (!NoLine(tag)) keys[tag].emplace_back(key);
    }
    return keys;
}

HeldValue::Kind KindOf(const GedcomHeldLine& line, HeldValue& v) {
    const std::string value = Trim(line.Value);
    if (line.Level == 0) return HeldValue::Kind::Record;
    if (!line.Pointer.empty() && line.Pointer.front() != '#') return HeldValue::Kind::Pointer;
    if (value.empty() || value == "Y" || value == "N") return HeldValue::Kind::Nothing;
    const std::string tag = line.Tag;
    if (TagIsOneOf(tag, {"E003", "I021", "I031", "F022", "F028", "X101", "X103"})) {
        v.Dates = DatesOf(line.Value);
        return v.Dates.empty() ? HeldValue::Kind::Text : HeldValue::Kind::Date;
    }
    if (TagIsOneOf(tag, {"E005", "I023", "I033"}))
        return ParseGedcomTime(line.Value, v.Time) == GedcomTimeRead::NotATime
                   ? HeldValue::Kind::Text
                   : HeldValue::Kind::Time;
    if (TagIsOneOf(tag, {"E004"})) return HeldValue::Kind::Mark;
    if (TagIsOneOf(tag, {"I010"})) return HeldValue::Kind::Name;
    if (TagIsOneOf(tag, {"A017"})) return HeldValue::Kind::Phone;
    const bool underLink = line.Level >= 2 && (tag == "ADOP" || TagIsOneOf(tag, {"F042"}));
    if (underLink || tag == "PEDI" || tag == "_FREL" || tag == "_MREL") return HeldValue::Kind::Tie;
    return HeldValue::Kind::Text;
}

}  // namespace

HeldValueCheck::HeldValueCheck()
    : tags_{TagOf("I000"), TagOf("F000"), TagOf("F010"), TagOf("F015"), TagOf("F011")} {
    const ImportMonths months;
    const std::map<std::string, std::vector<std::string>> keys = KeysByTag();
    const auto keysOf = [&keys](const std::string& tag) {
        const auto found = keys.find(tag);
        return found == keys.end() ? std::vector<std::string>{} : found->second;
    };
    std::vector<std::string> block;
    std::vector<int> pointerAt;  // by level: the last pointer line of the record, -1 for none
    for (const GedcomHeldLine& line : Gedcom().LineAccount.HeldLines) {
        HeldValue v;
        v.Line = line;
        v.What = KindOf(line, v);
        v.Keys = keysOf(line.Tag);
        const auto level = static_cast<std::size_t>(std::max<std::int16_t>(line.Level, 0));
        if (level <= 1) block = level == 1 ? v.Keys : std::vector<std::string>{};
        if (level >= 2) v.BlockKeys = block;
        pointerAt.resize(std::max(pointerAt.size(), level + 1), -1);
        for (std::size_t above = level; above-- > 0;) {
            if (pointerAt[above] >= 0) {
                v.PointerAbove = pointerAt[above];
                break;
            }
        }
        std::fill(pointerAt.begin() + static_cast<std::ptrdiff_t>(level), pointerAt.end(), -1);
        if (v.What == HeldValue::Kind::Pointer) pointerAt[level] = static_cast<int>(values_.size());
        values_.push_back(std::move(v));
    }
    // A mark's block is dated when a date line of a known year stands beside it.
    const auto dated = [](const HeldValue& v) {
        return v.What == HeldValue::Kind::Date &&
               std::any_of(v.Dates.begin(), v.Dates.end(),
                           [](const HeldDate& d) { return d.Year != 9999 || d.MonthDay != 0; });
    };
    for (std::size_t i = 0; i < values_.size(); ++i) {
        HeldValue& mark = values_[i];
        if (mark.What != HeldValue::Kind::Mark) continue;
        const std::int16_t level = mark.Line.Level;
        for (std::size_t j = i; j-- > 0 && values_[j].Line.Level >= level;)
            mark.BlockDated = mark.BlockDated || dated(values_[j]);
        for (std::size_t j = i + 1; j < values_.size() && values_[j].Line.Level >= level; ++j)
            mark.BlockDated = mark.BlockDated || dated(values_[j]);
    }
}

std::vector<std::string> HeldValueCheck::MissingFrom(
    const std::string& exported, const std::vector<std::string>& listing) const {
    if (TagOf("I000") != "INDI") return {"the tag table is not the export's of dialect 1"};
    GedcomModuleState& g = Gedcom();
    const std::int16_t dialect = g.GedcomDialect;
    g.GedcomDialect = 1;  // the export's dates are of the free form
    const ImportMonths months;
    const Evidence evidence(values_, tags_, exported, listing);
    std::vector<std::string> missing;
    for (std::size_t i = 0; i < values_.size(); ++i) {
        const std::string looked = evidence.Missing(i);
        if (!looked.empty())
            missing.push_back("line " + std::to_string(values_[i].Line.LineNumber) + ": " +
                              values_[i].Line.Text + " (no " + looked + ")");
    }
    g.GedcomDialect = dialect;
    return missing;
}

}  // namespace jqv::testing
