#pragma once
// The rows of the mail-merge file: the columns the options ask for, a person read with what
// those columns need, the couple rule, and the header and data rows composed field by field.

#include <cstdint>
#include <string>
#include <vector>

#include "store/AddressRecords.h"
#include "store/MiscRecords.h"
#include "store/PersonRecord.h"

namespace jqv {

struct MailMergeRun;
class MailMergeRow;

// The residence of a row: the first address of the person's chain or of the first family's.
struct MergeAddress {
    bool Present = false;
    AddressRecordPrefix Prefix;
    ShortAddressBody Short;
    LongAddressBody Long;
};

struct MergePerson {
    std::int32_t Id = 0;
    PersonRecord Person;
    std::string BirthPlace;
    std::string DeathPlace;
    // The first family record, when the person has one.
    bool HasFamily = false;
    RecordNumber FamilyNumber = 0;
    FamilyRecord Family;
    bool Divorced = false;
    // The other spouse of the first family, 0 when none or out of range.
    std::int32_t SpouseId = 0;
    std::string MarriagePlace;
    // The husband's surname when the married-name rule applies, else empty.
    std::string MarriedSurname;
    MergeAddress Residence;
};

// The column keys of the rows in the order written.
std::vector<int> MailMergeColumns(const MailMergeRun& run);

// Reads person id and its first family with the other spouse's id; false when the person
// cannot be read. Every record number is checked against its dataset. p may hold the person
// read before: the family fields are valid only while HasFamily is true.
bool ReadMergePerson(const MailMergeRun& run, std::int32_t id, MergePerson& p);

// Reads what the person's own row needs beyond ReadMergePerson, as the options ask: its places,
// the marriage place, the married surname and the residence.
void ReadRowDetails(const MailMergeRun& run, MergePerson& p);

// The person's row is a couple row with this spouse: couples on, a first family that is not
// divorced, the spouse selected, of another sex, with the same first family, and the wife not
// keeping her own surname. For a husband's row the spouse is read with what the spouse columns
// hold (its id, record and places); a wife's row is not written, so her spouse is left unread.
bool CoupleRow(const MailMergeRun& run, const MergePerson& p, MergePerson& spouse);

// After CoupleRow gave a husband's row: the wife's own entry would be found to be the wife of
// this couple row and left out, as her first family names him as her other spouse. Her entry
// can be passed over unread.
bool CarriesWife(const MergePerson& p, const MergePerson& spouse);

// The person is a woman (GENDER entry 2).
bool IsWoman(const PersonRecord& person);

// What a data row counted.
struct MergeRowCounts {
    std::int32_t Dates = 0;
    std::int32_t Places = 0;
    bool Address = false;
};

void ComposeHeaderRow(const MailMergeRun& run, const std::vector<int>& columns, MailMergeRow& row);
// spouse is the other person of a couple row, nullptr for a row of one person.
MergeRowCounts ComposePersonRow(const MailMergeRun& run, const std::vector<int>& columns,
                                const MergePerson& p, const MergePerson* spouse, MailMergeRow& row);

}  // namespace jqv
