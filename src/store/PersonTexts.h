#pragma once
// The texts of the current person (Store().CurrentPerson) that every window and program
// shows: the name in four styles, the qualifier marks, the vital dates and places completed
// from the person's events, and the latest residence. They read further records through the
// store, so they overwrite the current-record buffers as a side effect.

#include <cstdint>
#include <string>
#include <string_view>
#include "core/PersonTextsState.h"
#include "store/PersonRecord.h"
#include "store/StoreState.h"

namespace jqv {

// Name styles.
inline constexpr std::int16_t kNameStyleReport = 0;           // the running report's style
inline constexpr std::int16_t kNameGivenFirst = 1;            // "Given Surname"
inline constexpr std::int16_t kNameSurnameFirst = 2;          // "Surname, Given"
inline constexpr std::int16_t kNameGivenFirstCapitals = 3;    // "Given SURNAME"
inline constexpr std::int16_t kNameSurnameFirstCapitals = 4;  // "SURNAME, Given"

// The person's name in a style (0 the running report's name style). With
// ProgramContext.HusbandSurname on, a married woman who does not keep her own surname is named
// by the surname of the other spouse of her first family, her own surname after her given
// names; the call then leaves that family in CurrentFamily and reads the person again. The
// surname used is left in PersonTexts.FormattedSurname.
std::string FormatPersonName(std::int16_t style);
// The same written over name, whose room is kept from person to person (a text of the
// caller's own, none the name is made of).
void FormatPersonNameInto(std::string& name, std::int16_t style);
// Of FormatPersonName only the surname, left in PersonTexts.FormattedSurname, with the same
// reads: for callers that take no more of the name.
void FormatPersonSurname(std::int16_t style);

// Qualifier field codes.
inline constexpr std::string_view kFatherLinkMark = "FID";
inline constexpr std::string_view kMotherLinkMark = "MID";
inline constexpr std::string_view kBirthDateMark = "BD";
inline constexpr std::string_view kDeathDateMark = "DD";
inline constexpr std::string_view kOwnSurnameMark = "SNU";

// The one-character mark of a qualifier field of the current person: "*" not natural, "?"
// uncertain for the parent links; "?" and "!" for the dates; the yes key when the person keeps
// her own surname ("SNU"); a blank otherwise.
char GetQualifierMark(std::string_view fieldCode);

// The current person's qualifier byte with one field set from a mark (for "SNU" the status byte
// with the own-surname bit set for "Y" and cleared otherwise); a mark that the field does not
// know clears it. The record is not changed: the caller stores the byte.
std::uint8_t ApplyQualifierMark(std::string_view fieldCode, std::string_view mark);

// Fills the texts asked for (those not empty, each to its own length): the birth and death dates
// with their marks (11 characters: the numeric date, 12: the date with the month name, each
// followed by the mark; the death date only together with the birth date), the birth and death
// places (the death place only together with the birth place) and the age, right-aligned (an
// age wider than its field fills it with kAgeTooWideMark).
// Missing dates and places are completed from the person's BIRTH or BAPTISM and DEATH or BURIAL
// events ("+" marks a baptism or burial date). The completed dates are left in CurrentPerson,
// for the callers that read them there; a later write of the person stores its own dates all the
// same (PersonTexts.StoredDates). Sets BirthPlaceText and DeathPlaceText.
inline constexpr char kAgeTooWideMark = '*';
void FormatVitalEvents(std::string& birthDate, std::string& birthPlace, std::string& deathDate,
                       std::string& deathPlace, std::string& age);

// The part of FormatVitalEvents that writes no text: the place texts set (read when places is
// true), the dates completed from the events and left in CurrentPerson and PersonTexts as
// FormatVitalEvents leaves them. Returns the completed dates with their marks.
struct CompletedVitals {
    VitalDates Dates;
    char BirthMark = ' ';
    char DeathMark = ' ';
};
CompletedVitals CompleteVitalEvents(bool places);

// What completing the vital dates takes of a stored person.
struct VitalSource {
    VitalDates Stored;  // the record's own dates, with its id
    std::uint8_t QualifierBits = 0;
    RecordNumber PlaceRecord = 0;
    RecordNumber EventsHead = 0;
};
// The fields of a record seen in place.
VitalSource VitalSourceOf(const PersonRecordView& person);
// CompleteVitalEvents of a person who need not be in CurrentPerson: the same reads, place texts
// and PersonTexts dates, but CurrentPerson is left alone.
CompletedVitals CompleteVitalEventsOf(const VitalSource& person, bool places);
// The completed dates put into CurrentPerson as CompleteVitalEvents leaves them there.
void PutCompletedDates(const VitalDates& completed);

// The numeric date FormatVitalEvents writes into a field of width characters before the mark:
// FormatDateNumeric blank-filled to width - 1, one too long for that cut with the cut mark.
std::string NumericVitalDate(std::int16_t monthDay, std::int16_t year, std::size_t width);

// A birth or death date FormatVitalEvents wrote with the month name (12 characters), as flowing
// text shows it: trimmed, and a year too long for the fixed form whole, its mark after it. Reads
// the completed dates FormatVitalEvents left in CurrentPerson.
enum class VitalDate { Birth, Death };
std::string FlowingVitalDate(std::string_view date, VitalDate which);
// The same written over text, in the room it has (date may not lie within text).
void PutFlowingVitalDate(std::string& text, std::string_view date, VitalDate which);

// Sets PersonTexts.LatestResidence to the later of the current person's first address and the
// first address of the first family in the person's family chain that has one (a tie goes to the
// family's), and LatestResidenceSpouse to that family's other spouse (0 for the person's own).
// The chosen address is left in the address buffers; with neither, LatestResidence is 0 and the
// buffers are untouched.
void FindLatestResidence();

}  // namespace jqv
