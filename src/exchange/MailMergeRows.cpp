/*
 * Turns stored records into rows of the mail-merge file. MailMergeColumns makes an ordered list of
 * column keys from the run's options, and the header row and the person rows both walk that list.
 * ReadMergePerson must fill a person before ReadRowDetails adds places, married surname and
 * residence, and before CoupleRow decides whether the spouse shares the row. The store keeps one
 * current record of a kind, which the next read replaces, so values are copied out before reading
 * on.
 */
#include "exchange/MailMergeRows.h"

#include <cstdlib>
#include <utility>

#include "core/NumberTexts.h"
#include "core/RelationshipNames.h"
#include "core/SharedState.h"
#include "exchange/ChainRecordReads.h"
#include "exchange/MailMergeFields.h"
#include "exchange/MailMergeRun.h"
#include "platform/Text.h"
#include "relations/PersonLinks.h"
#include "reportkit/ReportState.h"
#include "store/AddressStore.h"
#include "store/LinkChains.h"
#include "store/MiscStore.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

constexpr std::int16_t kPersonPlaces = 1;
constexpr std::int16_t kFamilyPlaces = 3;
// A place record and the second long place it links to.
constexpr std::int32_t kLongPlaceLimit = 2;
constexpr int kCoupleTitle = 6;
// The spouse columns 31 to 37 hold what the columns 11 to 17 hold for the person.
constexpr int kSpouseOffset = 20;

// Compares with the first character of the code only; a missing or empty entry matches nobody, so
// a person can be neither man nor woman.
bool HasSex(char sex, std::size_t entry) {
    const std::vector<std::string>& codes = state().Tables.GenderCodes;
    return entry < codes.size() && !codes[entry].empty() && codes[entry][0] == sex;
}

bool IsMan(const PersonRecord& person) {
    return HasSex(person.Sex, 1);
}

bool KeepsOwnSurname(const PersonRecord& person) {
    return (person.StatusBits & kOwnSurname) != 0;
}

// Widened first, because the absolute value of -2147483648 does not fit in 32 bits.
std::int64_t Magnitude(std::int32_t value) {
    return std::abs(static_cast<std::int64_t>(value));
}

// Reads the misc record as a family record; false for none, and for a record that cannot be
// read or is of another kind (damage, shown once for the run).
bool ReadFamily(RecordNumber record, FamilyRecord& family) {
    if (!ReadChainMiscRecord(record, kFamilyType)) return false;
    family = Store().CurrentFamily;
    return true;
}

// True when the place record is a place pair or a long place (false for none and for damage).
bool ReadsPlaces(RecordNumber record) {
    return ReadChainMiscRecord(record, kPlacePairType, kLongPlaceType);
}

// The address record just read as the residence, copied over the residence's own room.
void TakeAddress(const MailMergeRun& run, MergeAddress& a) {
    // Only the form the run uses is written; the other may still hold an earlier person's address,
    // which is why ResidenceText chooses by the same LongAddresses flag.
    const StoreState& store = Store();
    a.Present = true;
    a.Prefix = store.CurrentAddressPrefix;
    if (run.LongAddresses)
        a.Long = store.CurrentLongAddress;
    else
        a.Short = store.CurrentShortAddress;
}

// The person's own first address, or the first family's when its from-date is not earlier.
void ReadResidence(const MailMergeRun& run, MergePerson& p) {
    MergeAddress& a = p.Residence;
    a.Present = false;
    if (ReadChainAddressRecord(p.Person.AddressHead)) TakeAddress(run, a);
    if (!p.HasFamily || !ReadChainAddressRecord(p.Family.AddressHead)) return;
    const AddressRecordPrefix& f = Store().CurrentAddressPrefix;
    const AddressRecordPrefix& o = a.Prefix;
    // The same year and day goes to the family, while a person's own address from 1990 beats a
    // family's from 1985.
    const bool notEarlier =
        f.FromYear > o.FromYear || (f.FromYear == o.FromYear && f.FromMonthDay >= o.FromMonthDay);
    // Without an address of the person's own, o is left over from before and the comparison means
    // nothing, so Present is asked first.
    if (!a.Present || notEarlier) TakeAddress(run, a);
}

// The person's place texts (birth and death, or marriage and end) of a place record.
std::pair<std::string, std::string> ReadPlaces(RecordNumber record, std::int16_t kind) {
    if (!ReadsPlaces(record)) return {};
    ReadOwnerPlacesOrBlank(record, kind, kLongPlaceLimit, false);
    const StoreState& store = Store();
    if (kind == kPersonPlaces) return {store.BirthPlaceText, store.DeathPlaceText};
    return {store.MarriagePlaceText, store.EndPlaceText};
}

// The birth and death places of the person, when the places are written.
void ReadLifePlaces(const MailMergeRun& run, MergePerson& p) {
    // Cleared before any return, because p is reused and would otherwise show the places of the
    // person before.
    p.BirthPlace.clear();
    p.DeathPlace.clear();
    if (!run.Option(mmex::kPlaces) || !ReadsPlaces(p.Person.PlaceRecord)) return;
    ReadOwnerPlacesOrBlank(p.Person.PlaceRecord, kPersonPlaces, kLongPlaceLimit, false);
    const StoreState& store = Store();
    p.BirthPlace = store.BirthPlaceText;
    p.DeathPlace = store.DeathPlaceText;
}

std::string ShortPhone(const ShortAddressBody& a) {
    // One part above 0 is enough to write all three: 0, 555 and 42 give "(000) 555-0042".
    if (a.PhoneAreaCode < 1 && a.PhoneExchange < 1 && a.PhoneLine < 1) return "";
    return "(" + FormatUnsignedZeroPadded(a.PhoneAreaCode, 3) + ") " +
           FormatUnsignedZeroPadded(a.PhoneExchange, 3) + "-" +
           FormatUnsignedZeroPadded(a.PhoneLine, 4);
}

// The residence field of the key; the short phone number is composed apart.
std::string_view ResidenceText(const MailMergeRun& run, int key, const MergeAddress& a) {
    if (!a.Present) return "";
    if (run.LongAddresses) {
        switch (key) {
            case 51:
                return a.Long.Telephone;
            case 52:
                return a.Long.AddressLine1;
            case 53:
                return a.Long.AddressLine2;
            case 54:
                return a.Long.City;
            case 55:
                return a.Long.State;
            case 56:
                return a.Long.PostalCode;
            case kCountryKey:
                return a.Long.Country;
            default:
                return "";
        }
    }
    // Key 51 has no case here: ShortPhone builds a new string, and a view of it would outlast it,
    // so ResidenceField writes that number itself.
    switch (key) {
        case 52:
            return a.Short.AddressLine1;
        case 53:
            return a.Short.AddressLine2;
        case 54:
            return a.Short.City;
        case 55:
            return a.Short.State;
        case 56:
            return a.Short.Zip;
        default:
            return "";
    }
}

std::string_view RelationshipText(const MailMergeRun& run, const MergePerson& p) {
    const std::size_t id = static_cast<std::size_t>(p.Id);
    if (id >= run.RelationCodes.size() || run.RelationCodes[id] == kNoRelationship) return "";
    const std::int32_t code = run.RelationCodes[id];
    // The sex takes the low 256 values, so no two pairs of code and sex share a key.
    // MarkNotByBlood is not part of the key and must stay the same while RelationNames is kept.
    const std::int64_t key = std::int64_t{code} * 256 + static_cast<unsigned char>(p.Person.Sex);
    const auto [cached, added] = run.RelationNames.try_emplace(key);
    if (!added) return cached->second;
    // Code -381 gives a = 1 (381 / 256, cut towards zero) and, with 3 in its low seven bits, b =
    // 4; its bit 128 is set, so the asterisk follows when MarkNotByBlood is on.
    const std::int16_t a = static_cast<std::int16_t>(code / -256);
    const std::int16_t b = static_cast<std::int16_t>((code & 127) + a);
    std::string text = RTrim(
        FormatRelationshipName("M", std::string(1, p.Person.Sex), a, b, state().RelationWords));
    if (run.MarkNotByBlood && (code & 128) != 0) text += "*";
    cached->second = std::move(text);
    return cached->second;
}

// The second character of the GENDER word of the person's sex (entry 1, 2, or 3 for any other).
std::string_view SexLetter(const PersonRecord& person) {
    const std::vector<std::string>& words = Reports().GenderWords;
    const std::size_t entry = IsMan(person) ? 1 : IsWoman(person) ? 2 : 3;
    if (entry >= words.size() || words[entry].size() < 2) return "";
    return std::string_view(words[entry]).substr(1, 1);
}

// Does not ask whether she has a husband; TitleNumber and ReadRowDetails check the family or the
// spouse first.
bool MarriedName(const MailMergeRun& run, const MergePerson& p) {
    return run.HusbandSurname && IsWoman(p.Person) && !KeepsOwnSurname(p.Person);
}

// Gives an index into run.Titles: 1 and 2 for a man and a woman without a family, 3 for a man with
// one, 4 for a woman with one under her husband's surname, 5 for one who is not, 6 for a couple. A
// sex that is neither gives 0, which PersonField writes as an empty text.
int TitleNumber(const MailMergeRun& run, const MergePerson& p, bool couple) {
    if (couple) return kCoupleTitle;
    if (IsMan(p.Person)) return p.HasFamily ? 3 : 1;
    if (IsWoman(p.Person)) {
        if (!p.HasFamily) return 2;
        return MarriedName(run, p) ? 4 : 5;
    }
    return 0;
}

void ResidenceField(const MailMergeRun& run, int key, const MergeAddress& a, MailMergeRow& row) {
    if (key == 51 && a.Present && !run.LongAddresses)
        row.Text(ShortPhone(a.Short));
    else
        row.Text(ResidenceText(run, key, a));
}

// The columns 11 to 17 of a person: given names, relationship, sex letter, dates and places.
void LifeField(const MailMergeRun& run, int key, const MergePerson& p, MergeRowCounts& n,
               MailMergeRow& row) {
    const PersonRecord& person = p.Person;
    switch (key) {
        case 11:
            row.Text(person.GivenNames);
            break;
        case 12:
            row.Text(RelationshipText(run, p));
            break;
        case 13:
            row.Text(SexLetter(person));
            break;
        case 14:
            n.Dates += row.Date(person.BirthYear, person.BirthMonthDay) ? 1 : 0;
            break;
        case 15:
            n.Places += row.Text(p.BirthPlace) ? 1 : 0;
            break;
        case 16:
            n.Dates += row.Date(person.DeathYear, person.DeathMonthDay) ? 1 : 0;
            break;
        case 17:
            n.Places += row.Text(p.DeathPlace) ? 1 : 0;
            break;
        default:
            row.Empty();
    }
}

void PersonField(const MailMergeRun& run, int key, const MergePerson& p, const MergePerson* spouse,
                 MergeRowCounts& n, MailMergeRow& row) {
    // Whatever the key, one field goes to the row, an empty one if need be; a case that wrote none
    // would move the later values under the wrong column names.
    const PersonRecord& person = p.Person;
    if (key >= 11 && key <= 17) return LifeField(run, key, p, n, row);
    // Key 34 becomes 14, the birth date, taken from the spouse instead of p.
    if (key >= 11 + kSpouseOffset && key <= 17 + kSpouseOffset) {
        if (spouse == nullptr) return row.Empty();
        return LifeField(run, key - kSpouseOffset, *spouse, n, row);
    }
    if (key == kCountryKey || (key >= 51 && key <= kLastMailMergeKey)) {
        ResidenceField(run, key, p.Residence, row);
        return;
    }
    switch (key) {
        case 1:
            return row.Number(FollowedPersonId(person.Father));
        case 2:
            return row.Number(FollowedPersonId(person.Mother));
        case 3: {
            // With the marriage option the first family's spouse is named even when the two do not
            // share a row; otherwise only the spouse of a couple row is.
            const std::int32_t id = run.Option(mmex::kMarriage) ? p.SpouseId
                                    : spouse != nullptr         ? spouse->Id
                                                                : 0;
            return row.Number(Magnitude(id));
        }
        case 4: {
            const int title = TitleNumber(run, p, spouse != nullptr);
            row.Text(title >= 1 ? run.Titles[static_cast<std::size_t>(title)] : std::string());
            return;
        }
        case 5:
            // An empty MarriedSurname, also after a husband's record that cannot be read or has no
            // surname, falls back to the person's own.
            row.Text(p.MarriedSurname.empty() ? person.Surname : p.MarriedSurname);
            return;
        case 20:
            if (!p.HasFamily) return row.Empty();
            n.Dates += row.Date(p.Family.MarriageYear, p.Family.MarriageMonthDay) ? 1 : 0;
            return;
        case 21:
            if (!p.HasFamily) return row.Empty();
            n.Places += row.Text(p.MarriagePlace) ? 1 : 0;
            return;
        default:
            row.Empty();
    }
}

}  // namespace

bool IsWoman(const PersonRecord& person) {
    return HasSex(person.Sex, 2);
}

// The id is checked before it becomes an index; a person past the end of the flags counts as not
// selected.
bool MailMergeRun::Selected(std::int32_t id) const {
    const std::vector<std::int16_t>& flags = state().Selection.SelectionFlags;
    return ValidPerson(id) && static_cast<std::size_t>(id) < flags.size() &&
           flags[static_cast<std::size_t>(id)] != 0;
}

std::vector<int> MailMergeColumns(const MailMergeRun& run) {
    const auto on = [&run](int bit) { return run.Option(bit); };
    // Key 0 must stay first, as both composing functions write the first column with a call of its
    // own. With dates and couples alone the list is 0, 5, 11, 14, 16, 31, 34, 36.
    std::vector<int> keys{0};
    if (on(mmex::kParents)) {
        keys.insert(keys.end(), {1, 2});
        if (on(mmex::kMarriage) || on(mmex::kCouples)) keys.push_back(3);
    }
    if (on(mmex::kTitle)) keys.push_back(4);
    keys.insert(keys.end(), {5, 11});
    const auto life = [&](int offset) {
        if (on(mmex::kRelationship)) keys.push_back(12 + offset);
        if (on(mmex::kSexLetter)) keys.push_back(13 + offset);
        for (int key = 14; key <= 17; ++key) {
            const bool date = key % 2 == 0;
            if (on(date ? mmex::kDates : mmex::kPlaces)) keys.push_back(key + offset);
        }
    };
    life(0);
    if (on(mmex::kMarriage) && on(mmex::kDates)) keys.push_back(20);
    if (on(mmex::kMarriage) && on(mmex::kPlaces)) keys.push_back(21);
    if (on(mmex::kCouples)) {
        keys.push_back(31);
        life(kSpouseOffset);
    }
    if (on(mmex::kResidence)) {
        for (int key = 51; key <= 56; ++key)
            keys.push_back(key);
        if (run.LongAddresses) keys.push_back(kCountryKey);
    }
    return keys;
}

bool ReadMergePerson(const MailMergeRun& run, std::int32_t id, MergePerson& p) {
    // Assigned over the fields of the person read before, whose strings keep their room.
    p.Id = 0;
    p.HasFamily = false;
    p.FamilyNumber = 0;
    p.Divorced = false;
    p.SpouseId = 0;
    // A failed read leaves p with Id 0 and no family, but Person still holds the record from
    // before.
    if (!run.ValidPerson(id) || !ReadPersonRecord(EncodeRecordNumber(id))) return false;
    p.Id = id;
    p.Person = Store().CurrentPerson;
    if (ReadFamily(p.Person.FirstFamily, p.Family)) {
        p.HasFamily = true;
        p.FamilyNumber = p.Person.FirstFamily;
        // An empty word is ruled out first, or a family with a blank end status would count as
        // divorced.
        p.Divorced = !run.DivorcedWord.empty() && RTrimView(p.Family.EndStatus) == run.DivorcedWord;
        // For person 12 in a family of 12 and 15 the other is 15. A family that names the person
        // twice, or a spouse who is not valid, leaves SpouseId at 0.
        const bool first = DecodeRecordNumber(p.Family.FirstSpouse) == id;
        const std::int32_t other =
            FollowedPersonId(first ? p.Family.SecondSpouse : p.Family.FirstSpouse);
        p.SpouseId = run.ValidPerson(other) && other != id ? other : 0;
    }
    return true;
}

// Needs p as ReadMergePerson filled it. The reads here may leave the spouse as the store's current
// person, so go by p.Person afterwards, not by Store().CurrentPerson.
void ReadRowDetails(const MailMergeRun& run, MergePerson& p) {
    p.MarriagePlace.clear();
    p.MarriedSurname.clear();
    p.Residence.Present = false;
    ReadLifePlaces(run, p);
    if (p.HasFamily && run.Option(mmex::kPlaces) && run.Option(mmex::kMarriage))
        p.MarriagePlace = ReadPlaces(p.Family.PlaceRecord, kFamilyPlaces).first;
    if (p.SpouseId != 0 && MarriedName(run, p) && ReadPersonRecord(EncodeRecordNumber(p.SpouseId)))
        p.MarriedSurname = Store().CurrentPerson.Surname;
    if (run.Option(mmex::kResidence)) ReadResidence(run, p);
}

// Tells whether p and the spouse share a row. For a woman, true leaves spouse unfilled. A
// condition added here has to come out alike from both sides: if it held for the wife but not for
// her husband, she would stand in no row.
bool CoupleRow(const MailMergeRun& run, const MergePerson& p, MergePerson& spouse) {
    if (!run.Option(mmex::kCouples) || !p.HasFamily || p.Divorced || !run.Selected(p.SpouseId))
        return false;
    if (!ReadPersonRecord(EncodeRecordNumber(p.SpouseId))) return false;
    const PersonRecord& other = Store().CurrentPerson;
    if (other.Sex == p.Person.Sex || !SameRecord(other.FirstFamily, p.FamilyNumber)) return false;
    // The bit that counts is the wife's: that of other when p is the man, else that of p.
    if (KeepsOwnSurname(IsMan(p.Person) ? other : p.Person)) return false;
    // A wife's row is not written: her husband's row carries her.
    if (IsWoman(p.Person)) return true;
    // The spouse columns need her record and her own places only.
    spouse.Id = p.SpouseId;
    // Copied before ReadLifePlaces, which takes the place record from this copy.
    spouse.Person = other;
    ReadLifePlaces(run, spouse);
    return true;
}

// Expects spouse as CoupleRow filled it for a husband. The partner who is not the wife must be p
// himself: in a family of 12 and 15 with wife 15, p must be 12.
bool CarriesWife(const MergePerson& p, const MergePerson& spouse) {
    if (!IsMan(p.Person) || !IsWoman(spouse.Person)) return false;
    const std::int32_t first = DecodeRecordNumber(p.Family.FirstSpouse);
    const std::int32_t second = DecodeRecordNumber(p.Family.SecondSpouse);
    return (first == spouse.Id ? second : first) == p.Id;
}

void ComposeHeaderRow(const MailMergeRun& run, const std::vector<int>& columns, MailMergeRow& row) {
    row.Clear();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // The key itself is the index, so ColumnNames needs entries up to the highest key in
        // columns.
        const std::string& name = run.ColumnNames[static_cast<std::size_t>(columns[i])];
        if (i == 0)
            row.LeadText(name);
        else
            row.Text(name);
    }
}

// Takes the same list as ComposeHeaderRow, so that values stand under their names. ReadRowDetails
// must have run for p, and spouse is null when the row is not a couple's.
MergeRowCounts ComposePersonRow(const MailMergeRun& run, const std::vector<int>& columns,
                                const MergePerson& p, const MergePerson* spouse,
                                MailMergeRow& row) {
    MergeRowCounts n;
    row.Clear();
    row.Lead(Magnitude(p.Id));
    for (std::size_t i = 1; i < columns.size(); ++i)
        PersonField(run, columns[i], p, spouse, n, row);
    n.Address = run.Option(mmex::kResidence) && p.Residence.Present;
    return n;
}

}  // namespace jqv
