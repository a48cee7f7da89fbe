#pragma once
// The records of the address dataset: an 18-byte prefix followed by a short-format body (90
// bytes, records of 108) or a long-format body (134 bytes, records of 152), with their codecs.

#include <cstdint>
#include <string>
#include <string_view>

#include "store/RecordNumber.h"

namespace jqv {

constexpr std::uint8_t kAddressRecordType = 2;
constexpr std::uint8_t kFreeRecordType = 255;

constexpr std::size_t kAddressPrefixSize = 18;
constexpr std::size_t kShortAddressBodySize = 90;
constexpr std::size_t kLongAddressBodySize = 134;
constexpr std::size_t kShortAddressRecordSize = kAddressPrefixSize + kShortAddressBodySize;  // 108
constexpr std::size_t kLongAddressRecordSize = kAddressPrefixSize + kLongAddressBodySize;    // 152

// OwnerKind: the owner of an attached record.
constexpr std::uint8_t kOwnerPerson = 1;
constexpr std::uint8_t kOwnerAddress = 2;
constexpr std::uint8_t kOwnerFamily = 3;
constexpr std::uint8_t kOwnerEvent = 6;
constexpr std::uint8_t kOwnerEducation = 7;
constexpr std::uint8_t kOwnerOccupation = 8;
constexpr std::uint8_t kOwnerMilitary = 9;
constexpr std::uint8_t kOwnerMedical = 10;

struct AddressRecordPrefix {
    std::uint8_t RecordType = kAddressRecordType;  // offset 0; 255 = free
    RecordNumber OwnNumber = 0;                    // 1
    std::uint8_t OwnerKind = 0;                    // 3
    RecordNumber OwnerId = 0;                      // 4
    RecordNumber Next = 0;                         // 6: next address, or next free record
    RecordNumber NotesHead = 0;                    // 8
    std::int16_t FromYear = 0;                     // 10
    std::int16_t FromMonthDay = 0;                 // 12
    std::int16_t ToYear = 0;                       // 14
    std::int16_t ToMonthDay = 0;                   // 16

    bool operator==(const AddressRecordPrefix&) const = default;
};

struct ShortAddressBody {
    std::int16_t PhoneAreaCode = 0;                   // 18
    std::int16_t PhoneExchange = 0;                   // 20
    std::int16_t PhoneLine = 0;                       // 22
    std::string AddressLine1 = std::string(30, ' ');  // 24
    std::string AddressLine2 = std::string(30, ' ');  // 54
    std::string City = std::string(15, ' ');          // 84
    std::string State = std::string(4, ' ');          // 99
    std::string Zip = std::string(5, ' ');            // 103

    bool operator==(const ShortAddressBody&) const = default;
};

struct LongAddressBody {
    std::string Telephone = std::string(14, ' ');     // 18
    std::string AddressLine1 = std::string(30, ' ');  // 32
    std::string AddressLine2 = std::string(30, ' ');  // 62
    std::string City = std::string(20, ' ');          // 92
    std::string State = std::string(12, ' ');         // 112: state or province
    std::string PostalCode = std::string(12, ' ');    // 124
    std::string Country = std::string(16, ' ');       // 136

    bool operator==(const LongAddressBody&) const = default;
};

// Each codec encodes exactly its size and decodes the first bytes of its size (RunTimeError 62
// when there are fewer).
std::string EncodeAddressPrefix(const AddressRecordPrefix& prefix);
AddressRecordPrefix DecodeAddressPrefix(std::string_view bytes);
std::string EncodeShortAddressBody(const ShortAddressBody& body);
ShortAddressBody DecodeShortAddressBody(std::string_view bytes);
std::string EncodeLongAddressBody(const LongAddressBody& body);
LongAddressBody DecodeLongAddressBody(std::string_view bytes);

}  // namespace jqv
