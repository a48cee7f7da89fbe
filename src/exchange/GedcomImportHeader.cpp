/*
 * Works through a GEDCOM header in separate steps that share the module state from Gedcom(). One
 * step reads from the first line to the CHAR line and sets the encoding. Another takes the header
 * line by line, filling the header fields and counts, the dialect and the restart point in the
 * run. The last settles the dialect when it is still 0, so it has to come after the header has
 * been read. The first step reads the HEAD line itself, while the second expects that line to be
 * current already.
 */
#include "exchange/GedcomImportHeader.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "exchange/GedcomLineAccount.h"
#include "exchange/GedcomLineReader.h"
#include "exchange/GedcomProgram.h"
#include "exchange/GedcomState.h"
#include "exchange/GedcomTagTable.h"
#include "platform/Text.h"

namespace jqv {

namespace {

const std::int16_t kH000 = GedcomSlot("H000");
const std::int16_t kH020 = GedcomSlot("H020");
const std::int16_t kH030 = GedcomSlot("H030");
const std::int16_t kH031 = GedcomSlot("H031");
const std::int16_t kH061 = GedcomSlot("H061");
const std::int16_t kH062 = GedcomSlot("H062");
const std::int16_t kH063 = GedcomSlot("H063");
const std::int16_t kH090 = GedcomSlot("H090");
const std::int16_t kH091 = GedcomSlot("H091");

// Pairs a tag slot with its index in GedcomHeaderFields. Indexes 3 and 8 are absent from the table
// because their lines count only directly after the line of field 2 or 7, which Handle tests
// apart.
struct HeaderField {
    std::int16_t Slot;
    std::size_t Field;
};
const std::array<HeaderField, 6> kHeaderFields = {{{GedcomSlot("H021"), 1},
                                                   {kH030, 2},
                                                   {GedcomSlot("H032"), 4},
                                                   {GedcomSlot("H041"), 5},
                                                   {GedcomSlot("H045"), 6},
                                                   {kH090, 7}}};

constexpr std::int64_t kLargestHeaderCount = 32766;
constexpr std::size_t kLongestNamedCharacterSet = 40;

// A tag the table does not hold, as wide as the line's tag field.
bool LiteralTagIs(std::string_view tag) {
    const GedcomModuleState& g = Gedcom();
    return g.GedcomLineTag == Fit(tag, g.GedcomTagWidth);
}

// A line of level 0 that is not the submitter's; text broken off a header line has no level.
bool RecordLineReached() {
    const GedcomModuleState& g = Gedcom();
    return g.GedcomLineLevel == 0 && !g.GedcomLineNoLevel && !GedcomTagIs(kH020);
}

// Clamps before narrowing, so the cast to 16 bits cannot wrap: a count of 40000 becomes 32766 and
// a negative one 0.
std::int16_t HeaderCount(const std::string& value) {
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(Val(value), 0, kLargestHeaderCount));
}

std::int16_t DialectOfIdentifier(const std::string& identifier) {
    for (int n = 1; n <= 5; ++n) {
        if (GedcomDialect(n)->Identifier == identifier) return static_cast<std::int16_t>(n);
    }
    return 0;
}

bool IsOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    for (std::string_view n : names) {
        if (name == n) return true;
    }
    return false;
}

// The encoding of a CHAR value; false for a name the import does not know. UNICODE leaves the
// file's byte-order mark or its own bytes to decide.
bool EncodingOfCharacterSet(std::string_view name, GedcomEncoding& encoding) {
    // Case and outer blanks do not matter, so " utf-8 " matches "UTF-8". An empty value counts as
    // known and leaves the choice automatic. On false the encoding is still Automatic, and the
    // caller has to pick its own fallback.
    const std::string n = UpperAscii(Trim(name));
    encoding = GedcomEncoding::Automatic;
    if (n.empty() || n == "UNICODE") return true;
    if (IsOneOf(n, {"UTF-8", "UTF8"}))
        encoding = GedcomEncoding::Utf8;
    else if (n == "ANSEL")
        encoding = GedcomEncoding::Ansel;
    else if (n == "ASCII")
        encoding = GedcomEncoding::Ascii;
    else if (IsOneOf(n, {"IBMPC", "IBM PC", "IBM-PC", "IBM DOS", "MS-DOS", "CP437", "IBM437"}))
        encoding = GedcomEncoding::Cp437;
    else if (IsOneOf(n, {"MACINTOSH", "MACROMAN", "MAC ROMAN", "MAC"}))
        encoding = GedcomEncoding::MacRoman;
    else if (IsOneOf(n, {"ANSI", "IBM WINDOWS", "WINDOWS", "WINDOWS-1252", "CP1252", "ISO-8859-1",
                         "LATIN1"}))
        encoding = GedcomEncoding::CodePage;
    else
        return false;
    return true;
}

class HeaderReader {
public:
    explicit HeaderReader(GedcomImportRun& run) : run_(run), g_(Gedcom()) {}

    bool Read() {
        PassOverGedcomHeaderLine();  // the HEAD line
        MarkRestart();
        for (;;) {
            if (!Next()) return false;
            if (RecordLineReached()) return g_.GedcomEndFlag == 0;
            Handle();
            if (g_.GedcomEndFlag != 0) return false;
            // The mark moves only after a line has been handled. When the first record line ends
            // the loop, the restart point therefore still lies before that line, and a reader
            // starting there gets it again.
            MarkRestart();
        }
    }

private:
    bool Next() {
        if (GedcomEscAnswered()) return false;
        ReadGedcomLine();
        return state().LastStatus == -1;
    }

    void MarkRestart() {
        run_.RestartPosition = GedcomReadPosition();
        run_.RestartLineCount = g_.GedcomLineCount;
    }

    std::string Value() const { return RTrim(g_.GedcomLineFullValue); }

    // The lines under a "GEDC" line: its "VERS" line makes the file dialect 1, in whatever
    // order it stands beside "FORM"; true when the line was one of them.
    bool GedcLine() {
        // A line at the GEDC line's level or above closes the block and goes on through Handle as
        // an ordinary line. After "1 GEDC", a "2 VERS" line sets dialect 1, and a following "1
        // CHAR" ends the block. A VERS line elsewhere in the header does not touch the dialect.
        if (gedcLevel_ < 0 || g_.GedcomLineLevel <= gedcLevel_) {
            gedcLevel_ = -1;
            return false;
        }
        if (LiteralTagIs("VERS")) g_.GedcomDialect = 1;
        return true;
    }

    // Takes one header line. Every header line is read or of no use to the family file: none
    // counts as skipped input.
    void Handle() {
        PassOverGedcomHeaderLine();
        const std::int16_t previous = previousSlot_;
        // Cleared for every line and set again only by a table field, so a line in between, even
        // an unknown one, breaks the pairing of H031 with H030 and of H091 with H090.
        previousSlot_ = -1;
        if (GedcLine()) return;
        for (const HeaderField& f : kHeaderFields) {
            if (GedcomTagIs(f.Slot)) {
                g_.GedcomHeaderFields[f.Field] = Value();
                previousSlot_ = f.Slot;
                return;
            }
        }
        if (GedcomTagIs(kH031) && previous == kH030) {
            g_.GedcomHeaderFields[3] = Value();
        } else if (GedcomTagIs(kH091) && previous == kH090) {
            g_.GedcomHeaderFields[8] = Value();
        } else if (GedcomTagIs(kH061)) {
            run_.HeaderIndividuals = HeaderCount(Value());
        } else if (GedcomTagIs(kH062)) {
            run_.HeaderFamilies = HeaderCount(Value());
        } else if (GedcomTagIs(kH063)) {
            const std::int16_t dialect = DialectOfIdentifier(Value());
            if (dialect != 0) g_.GedcomDialect = dialect;
            // An unknown identifier leaves the dialect as it was but clears this flag. The VERS
            // line changes the dialect without touching the flag.
            run_.HeaderNamesDialect = dialect != 0;
        } else if (LiteralTagIs("GEDC")) {
            gedcLevel_ = g_.GedcomLineLevel;
        }
    }

    GedcomImportRun& run_;
    GedcomModuleState& g_;
    std::int16_t previousSlot_ = -1;
    std::int16_t gedcLevel_ = -1;  // the level of the "GEDC" line whose lines are being read
};

}  // namespace

std::string NameGedcomCharacterSet() {
    SharedState& s = state();
    const GedcomModuleState& g = Gedcom();
    ReadGedcomLine();
    if (s.LastStatus != -1 || g.GedcomLineLevel != 0 || !GedcomTagIs(kH000)) return {};
    while (g.GedcomEndFlag == 0 && !GedcomEscAnswered()) {
        ReadGedcomLine();
        // Stopping at the first record line keeps a CHAR line further down from setting the
        // encoding.
        if (s.LastStatus != -1 || RecordLineReached()) return {};
        if (LiteralTagIs("CHAR")) {
            GedcomEncoding encoding = GedcomEncoding::Automatic;
            if (EncodingOfCharacterSet(g.GedcomLineFullValue, encoding)) {
                SetGedcomEncoding(encoding);
                return {};
            }
            SetGedcomEncoding(GedcomEncoding::CodePage);
            return Trim(g.GedcomLineFullValue).substr(0, kLongestNamedCharacterSet);
        }
    }
    return {};
}

bool ReadGedcomImportHeader(GedcomImportRun& run) {
    return HeaderReader(run).Read();
}

bool DecideGedcomDialect() {
    SharedState& s = state();
    GedcomModuleState& g = Gedcom();
    if (g.GedcomDialect != 0) return true;
    if (g.GedcomTableDialect != 5) {
        g.GedcomDialect = g.GedcomTableDialect;
        return true;
    }
    ShowMessage("GDCMM006");
    if (GedcomEscAnswered()) return false;
    const std::int64_t answer = Val(s.AnswerText);
    // Answer 4 gives dialect 5; dialect 4 comes from the header or the tag column, not from this
    // question. An answer of 0 or 7 gives 1.
    g.GedcomDialect = answer >= 1 && answer <= 3 ? static_cast<std::int16_t>(answer)
                      : answer == 4              ? 5
                                                 : 1;
    return true;
}

}  // namespace jqv
