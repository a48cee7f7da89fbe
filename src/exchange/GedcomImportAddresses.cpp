// The address blocks of persons, families and misc items in pass 2 of the GEDCOM import, in the
// short or long body of the family file's address dataset.

#include <string>
#include <vector>

#include "exchange/GedcomImportBlock.h"
#include "exchange/GedcomImportNotes.h"
#include "exchange/GedcomLineAccount.h"
#include "exchange/GedcomProgram.h"
#include "exchange/GedcomShortenedPlaces.h"
#include "exchange/GedcomValueParsers.h"
#include "platform/Text.h"
#include "store/AddressStore.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

const std::int16_t kE003 = GedcomSlot("E003");
const std::int16_t kX101 = GedcomSlot("X101");
const std::int16_t kX103 = GedcomSlot("X103");
const std::int16_t kA011 = GedcomSlot("A011");
const std::int16_t kA012 = GedcomSlot("A012");
const std::int16_t kA013 = GedcomSlot("A013");
const std::int16_t kA014 = GedcomSlot("A014");
const std::int16_t kA015 = GedcomSlot("A015");
const std::int16_t kA016 = GedcomSlot("A016");
const std::int16_t kA017 = GedcomSlot("A017");
const std::int16_t kA018 = GedcomSlot("A018");
const std::int16_t kA019 = GedcomSlot("A019");

constexpr std::int16_t kAddressCounter = 9;

class AddressBlock {
public:
    AddressBlock(GedcomImportRun& run, std::uint8_t ownerKind, RecordNumber ownerId) : run_(run) {
        prefix_.OwnerKind = ownerKind;
        prefix_.OwnerId = ownerId;
    }

    bool Run(const GedcomChain& chain) {
        StoreState& store = Store();
        if (!GedcomImportOption(7)) return false;
        if (!ReadAddressRecord(0) || store.CurrentAddressPrefix.OwnNumber == 0) {
            MarkGedcomDatasetFull(kGedcomAddressDataset);
            return false;
        }
        CountGedcomImport(kAddressCounter);
        HoldGedcomBlockLine();
        const AddressRecordPrefix allocated = store.CurrentAddressPrefix;
        prefix_.RecordType = allocated.RecordType;
        prefix_.OwnNumber = allocated.OwnNumber;
        OwnValue();
        ReadGedcomBlock(run_, [this] { return Line(); });
        PlaceFreeLines();
        Write();
        if (chain.Last != 0) {
            if (ReadAddressRecord(chain.Last)) {
                store.CurrentAddressPrefix.Next = prefix_.OwnNumber;
                WriteAddressRecord();
            }
        }
        if (chain.Head == 0) chain.Head = prefix_.OwnNumber;
        chain.Last = prefix_.OwnNumber;
        return true;
    }

private:
    bool Line() {
        const std::string value = GedcomImportValue();
        if (GedcomTagIs(kE003)) {
            ParseGedcomDateRange(prefix_.FromYear, prefix_.FromMonthDay, prefix_.ToYear,
                                 prefix_.ToMonthDay, DatePair::Period);
        } else if (GedcomTagIs(kX101)) {
            ParseGedcomDateLine(prefix_.FromYear, prefix_.FromMonthDay);
        } else if (GedcomTagIs(kX103)) {
            ParseGedcomDateLine(prefix_.ToYear, prefix_.ToMonthDay);
        } else if (GedcomTagIs(kA011)) {
            FirstLine(value);
        } else if (GedcomTagIs(kA012)) {
            Put(long_.AddressLine2, short_.AddressLine2, value);
        } else if (GedcomTagIs(kA013)) {
            Put(long_.City, short_.City, value);
        } else if (GedcomTagIs(kA014)) {
            Put(long_.State, short_.State, value);
        } else if (GedcomTagIs(kA015)) {
            Put(long_.PostalCode, short_.Zip, value);
        } else if (GedcomTagIs(kA016) && run_.LongAddresses) {
            long_.Country = Fit(value, long_.Country.size());
            HoldGedcomLine();
        } else if (GedcomTagIs(kA017)) {
            if (run_.LongAddresses)
                long_.Telephone = Fit(value, long_.Telephone.size());
            else
                ParseGedcomPhone(value, short_);
            HoldGedcomLine();
        } else if (GedcomTagIs(kA019)) {
            // Held here; PlaceFreeLines lists the one no field takes.
            HoldGedcomLine();
            freeLines_.push_back({value, LoggedGedcomLine()});
        } else if (GedcomTagIs(kA018) && GedcomImportOption(8)) {
            Write();
            prefix_.NotesHead =
                ImportGedcomNote(run_, kOwnerAddress, prefix_.OwnNumber, prefix_.NotesHead);
            return false;
        } else {
            SkipGedcomLine();
        }
        return true;
    }

    // A field of the address; a value longer than it is cut and listed.
    void Put(std::string& longField, std::string& shortField, const std::string& value) const {
        std::string& field = run_.LongAddresses ? longField : shortField;
        field = Fit(value, field.size());
        HoldGedcomLine();
        if (value.size() > field.size())
            LogShortenedGedcomValue("VALUECUT", "Value shortened to", field.size());
    }

    // The continuation lines of the address line itself, the free form of GEDCOM 5.5, once the
    // block is read: a line that a field of the address holds already is held (Gramps writes
    // the whole address both ways), the first other one is the second line when that is free,
    // and the rest are listed.
    void PlaceFreeLines() {
        for (const FreeLine& line : freeLines_) {
            if (Holds(line.Text)) continue;
            std::string& line2 = run_.LongAddresses ? long_.AddressLine2 : short_.AddressLine2;
            if (RTrim(line2).empty()) {
                line2 = Fit(line.Text, line2.size());
                if (line.Text.size() <= line2.size()) continue;
            }
            const std::string reason = GedcomLogText("ADDRMORE", "Address line not imported");
            LogGedcomEntry(reason + ": " + line.Logged);
            CountGedcomEntry("CONT", reason);
        }
    }

    // True when a field of the address holds the text (as far as the field is wide).
    bool Holds(const std::string& text) const {
        const std::vector<const std::string*> fields =
            run_.LongAddresses
                ? std::vector<const std::string*>{&long_.AddressLine1, &long_.AddressLine2,
                                                  &long_.City,         &long_.State,
                                                  &long_.PostalCode,   &long_.Country}
                : std::vector<const std::string*>{&short_.AddressLine1, &short_.AddressLine2,
                                                  &short_.City, &short_.State, &short_.Zip};
        for (const std::string* field : fields) {
            if (!RTrim(*field).empty() && Fit(text, field->size()) == *field) return true;
        }
        return false;
    }

    std::string& Line1() { return run_.LongAddresses ? long_.AddressLine1 : short_.AddressLine1; }

    // Most programs write the street, or the whole address on one line, as the value of the
    // address line itself: it is the address's first line, cut and listed where it is longer.
    void OwnValue() {
        const std::string value = GedcomImportValue();
        if (value.empty()) return;
        std::string& line1 = Line1();
        line1 = Fit(value, line1.size());
        HoldGedcomLine();
        if (value.size() > line1.size())
            LogShortenedGedcomValue("VALUECUT", "Value shortened to", line1.size());
    }

    // A first address line: the address's first line when it has none or the line repeats it
    // (as the structured form repeats the street), else listed.
    void FirstLine(const std::string& value) {
        std::string& line1 = Line1();
        if (RTrim(line1).empty() || RTrim(line1) == RTrim(Fit(value, line1.size()))) {
            line1 = Fit(value, line1.size());
            HoldGedcomLine();
        } else {
            LogGedcomLineEntry("ADDRMORE", "Address line not imported");
        }
    }

    void Write() const {
        StoreState& store = Store();
        store.CurrentAddressPrefix = prefix_;
        store.CurrentShortAddress = short_;
        store.CurrentLongAddress = long_;
        WriteAddressRecord();
    }

    // A continuation line of the address line: its text and the line as the listing shows it.
    struct FreeLine {
        std::string Text;
        std::string Logged;
    };

    GedcomImportRun& run_;
    AddressRecordPrefix prefix_;
    ShortAddressBody short_;
    LongAddressBody long_;
    std::vector<FreeLine> freeLines_;
};

}  // namespace

bool ImportGedcomAddress(GedcomImportRun& run, std::uint8_t ownerKind, RecordNumber ownerId,
                         const GedcomChain& chain) {
    if (AddressBlock(run, ownerKind, ownerId).Run(chain)) return true;
    SkipGedcomLine();
    NextGedcomImportLine(run);
    return false;
}

}  // namespace jqv
