// Record numbers and the codecs of every record layout of the three datasets.

#include <gtest/gtest.h>

#include "platform/RunTimeError.h"
#include "store/AddressRecords.h"
#include "store/DatasetHeaders.h"
#include "store/MiscRecords.h"
#include "store/PersonRecord.h"
#include "store/RecordNumber.h"

namespace jqv {
namespace {

TEST(RecordNumberTest, EncodingKeepsEveryNumberUpTo65534AndRefusesTheRest) {
    struct Case {
        std::int32_t value;
        std::int16_t divisor;
        std::int16_t stored;
    } cases[] = {
        {0, 0, 0},           {1, 0, 1},      {32767, 0, 32767},     {32768, 0, -32767},
        {65534, 0, -1},      {65535, 0, 0},  {70000, 0, 0},         {-1, 0, -1},
        {-32767, 0, -32767}, {-32768, 0, 0}, {109 * 108, 108, 109}, {32768 * 50, 50, -32767},
        {65534, 1, -1},      {65535, 1, 0},  {1143, 108, 11},       {1133, 108, 10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeRecordNumber(c.value, c.divisor), c.stored)
            << c.value << " / " << c.divisor;
    }
}

TEST(RecordNumberTest, DecodingGivesTheNumberOrItsByteOffset) {
    EXPECT_EQ(DecodeRecordNumber(0), 0);
    EXPECT_EQ(DecodeRecordNumber(32767), 32767);
    EXPECT_EQ(DecodeRecordNumber(-32767), 32768);
    EXPECT_EQ(DecodeRecordNumber(-1), 65534);
    EXPECT_EQ(DecodeRecordNumber(-1, 50), 65534 * 50);
    EXPECT_EQ(DecodeRecordNumber(109, 108), 109 * 108);
    for (std::int32_t n : {1, 32767, 32768, 40000, 65534})
        EXPECT_EQ(DecodeRecordNumber(EncodeRecordNumber(n, 1)), n);
}

// Bytes 0, 1, 2, ... so every field of a decoded record differs from its neighbours.
std::string Counting(std::size_t n) {
    std::string bytes(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<char>(i * 7 + 3);
    return bytes;
}

template <typename Record>
void ExpectRoundTrip(std::size_t size, Record (*decode)(std::string_view),
                     std::string (*encode)(const Record&)) {
    const std::string bytes = Counting(size);
    const Record record = decode(bytes);
    EXPECT_EQ(encode(record), bytes);
    EXPECT_EQ(decode(encode(record)), record);
    EXPECT_EQ(encode(Record{}).size(), size);
    EXPECT_THROW(decode(bytes.substr(0, size - 1)), RunTimeError);
}

TEST(RecordCodecsTest, PersonViewReadsTheFieldsTheDecodeReads) {
    const std::string bytes = Counting(kPersonRecordSize);
    const PersonRecord r = DecodePersonRecord(bytes);
    const PersonRecordView v(bytes);
    EXPECT_EQ(v.OwnId(), r.OwnId);
    EXPECT_EQ(v.Father(), r.Father);
    EXPECT_EQ(v.Mother(), r.Mother);
    EXPECT_EQ(v.FirstChild(), r.FirstChild);
    EXPECT_EQ(v.NextSiblingViaFather(), r.NextSiblingViaFather);
    EXPECT_EQ(v.NextSiblingViaMother(), r.NextSiblingViaMother);
    EXPECT_EQ(v.PlaceRecord(), r.PlaceRecord);
    EXPECT_EQ(v.FirstFamily(), r.FirstFamily);
    EXPECT_EQ(v.AddressHead(), r.AddressHead);
    EXPECT_EQ(v.NotesHead(), r.NotesHead);
    EXPECT_EQ(v.EducationHead(), r.EducationHead);
    EXPECT_EQ(v.OccupationHead(), r.OccupationHead);
    EXPECT_EQ(v.MilitaryHead(), r.MilitaryHead);
    EXPECT_EQ(v.MedicalHead(), r.MedicalHead);
    EXPECT_EQ(v.EventsHead(), r.EventsHead);
    EXPECT_EQ(v.QualifierBits(), r.QualifierBits);
    EXPECT_EQ(v.StatusBits(), r.StatusBits);
    EXPECT_EQ(v.Sex(), r.Sex);
    EXPECT_EQ(v.BirthYear(), r.BirthYear);
    EXPECT_EQ(v.BirthMonthDay(), r.BirthMonthDay);
    EXPECT_EQ(v.DeathYear(), r.DeathYear);
    EXPECT_EQ(v.DeathMonthDay(), r.DeathMonthDay);
    EXPECT_EQ(v.Surname(), r.Surname);
}

TEST(RecordCodecsTest, EveryLayoutRoundTripsItsBytes) {
    ExpectRoundTrip<PersonRecord>(100, DecodePersonRecord, EncodePersonRecord);
    ExpectRoundTrip<NameDatasetHeader>(23, DecodeNameHeader, EncodeNameHeader);
    ExpectRoundTrip<DatasetHeader>(19, DecodeDatasetHeader, EncodeDatasetHeader);
    ExpectRoundTrip<AddressRecordPrefix>(18, DecodeAddressPrefix, EncodeAddressPrefix);
    ExpectRoundTrip<ShortAddressBody>(90, DecodeShortAddressBody, EncodeShortAddressBody);
    ExpectRoundTrip<LongAddressBody>(134, DecodeLongAddressBody, EncodeLongAddressBody);
    ExpectRoundTrip<MiscRecordPrefix>(3, DecodeMiscPrefix, EncodeMiscPrefix);
    ExpectRoundTrip<FamilyRecord>(47, DecodeFamilyRecord, EncodeFamilyRecord);
    ExpectRoundTrip<PlacePairRecord>(47, DecodePlacePairRecord, EncodePlacePairRecord);
    ExpectRoundTrip<NoteLineRecord>(47, DecodeNoteLineRecord, EncodeNoteLineRecord);
    ExpectRoundTrip<EventRecord>(47, DecodeEventRecord, EncodeEventRecord);
    ExpectRoundTrip<LongPlaceRecord>(47, DecodeLongPlaceRecord, EncodeLongPlaceRecord);
    ExpectRoundTrip<MiscItemHeader>(17, DecodeMiscItemHeader, EncodeMiscItemHeader);
    ExpectRoundTrip<EducationData>(30, DecodeEducationData, EncodeEducationData);
    ExpectRoundTrip<OccupationData>(30, DecodeOccupationData, EncodeOccupationData);
    ExpectRoundTrip<MilitaryData>(30, DecodeMilitaryData, EncodeMilitaryData);
    ExpectRoundTrip<MedicalData>(30, DecodeMedicalData, EncodeMedicalData);
}

TEST(RecordCodecsTest, PersonFieldsLieAtTheirOffsets) {
    PersonRecord p;
    p.RecordType = 1;
    p.OwnId = -2;  // 65533
    p.Father = 0x0102;
    p.PlaceRecord = 0x0304;
    p.EventsHead = 0x0506;
    p.QualifierBits = 0x99;
    p.StatusBits = 0x40;
    p.Sex = 'F';
    p.BirthYear = 1900;
    p.DeathMonthDay = 1231;
    p.Surname = "SMITH";
    p.GivenNames = "Mary Ann";
    const std::string bytes = EncodePersonRecord(p);
    EXPECT_EQ(bytes[0], '\x01');
    EXPECT_EQ(bytes.substr(1, 2), std::string("\xFE\xFF", 2));
    EXPECT_EQ(bytes.substr(3, 2), std::string("\x02\x01", 2));
    EXPECT_EQ(bytes.substr(13, 2), std::string("\x04\x03", 2));
    EXPECT_EQ(bytes.substr(31, 2), std::string("\x06\x05", 2));
    EXPECT_EQ(bytes[33], '\x99');
    EXPECT_EQ(bytes[34], '\x40');
    EXPECT_EQ(bytes[37], 'F');
    EXPECT_EQ(bytes.substr(38, 2), std::string("\x6C\x07", 2));
    EXPECT_EQ(bytes.substr(46, 2), std::string("\xCF\x04", 2));
    EXPECT_EQ(bytes.substr(50, 20), "SMITH               ");
    EXPECT_EQ(bytes.substr(70, 30), "Mary Ann                      ");
}

TEST(RecordCodecsTest, EventAndFamilyFieldsLieAtTheirBodyOffsets) {
    EventRecord e;
    e.OwnerKind = 1;
    e.Importance = 200;
    e.Year = 1801;
    e.MonthDay = 501;
    e.Status = '?';
    e.EventCode = "BAPTISM";
    e.Place = "Salem";
    const std::string event = EncodeEventRecord(e);
    EXPECT_EQ(static_cast<unsigned char>(event[11]), 200);
    EXPECT_EQ(event.substr(12, 2), std::string("\x09\x07", 2));
    EXPECT_EQ(event[16], '?');
    EXPECT_EQ(event.substr(17, 8), "BAPTISM ");
    EXPECT_EQ(event.substr(25, 22), "Salem                 ");

    FamilyRecord f;
    f.PlaceRecord = 7;
    f.SecondSpouse = 9;
    f.Status = "Married";
    const std::string family = EncodeFamilyRecord(f);
    EXPECT_EQ(family[17], '\x07');
    EXPECT_EQ(family[19], '\x09');
    EXPECT_EQ(family.substr(23, 12), "Married     ");
}

TEST(RecordCodecsTest, OlderTypeCharactersReadAsTheirTypes) {
    struct Case {
        std::uint8_t byte;
        std::uint8_t kind;
    } cases[] = {{3, 3},   {'3', 3},   {4, 4},   {'4', 4}, {5, 5},   {'F', 5},
                 {6, 6},   {11, 11},   {'7', 7}, {'8', 8}, {'9', 9}, {'A', 10},
                 {12, 12}, {255, 255}, {0, 0},   {'5', 0}, {13, 0},  {'B', 0}};
    for (const Case& c : cases)
        EXPECT_EQ(MiscRecordKind(c.byte), c.kind) << int{c.byte};
}

}  // namespace
}  // namespace jqv
