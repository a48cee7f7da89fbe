#pragma once
// A family's marriage and end places, read from its place record whether that is a place pair
// (two 22-character texts) or one or two long places (41 characters each, chained). Every
// program that prints a family's places reads them here, so a long place never leaves the other
// text as an earlier family's read left it.

#include <string>

#include "store/RecordNumber.h"

namespace jqv {

struct FamilyPlaceTexts {
    std::string Marriage;  // right-trimmed, "" when the family has none
    std::string End;
};

// The places of the family place record placeRecord (0: none). Also leaves them in
// MarriagePlaceText and EndPlaceText, blank where there is none; the current family record is
// kept as it was, whatever record a damaged place link names.
FamilyPlaceTexts ReadFamilyPlaces(RecordNumber placeRecord);
// The same read for a program that prints only the marriage place: it is written over marriage.
void ReadFamilyMarriagePlace(RecordNumber placeRecord, std::string& marriage);

}  // namespace jqv
