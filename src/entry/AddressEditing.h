#pragma once
// The record side of the address editor: the chain of one owner's addresses (a person, a family,
// or an education, occupation, military or medical record), newest first by the From date; the
// texts of the editor's fields in the short and the long format; saving an address (placed
// again by its From date), deleting it with its notes, and the new head stored in the owner.

#include <array>
#include <cstdint>
#include <string>

#include "entry/DatedChain.h"
#include "store/RecordNumber.h"

namespace jqv {

// The fields ARValue(0) to ARValue(8) by index.
namespace addressfield {
inline constexpr int From = 0;
inline constexpr int To = 1;
inline constexpr int Phone = 2;
inline constexpr int Line1 = 3;
inline constexpr int Line2 = 4;
inline constexpr int City = 5;
inline constexpr int State = 6;
inline constexpr int Postal = 7;
inline constexpr int Country = 8;
inline constexpr int Count = 9;
}  // namespace addressfield

using AddressFieldTexts = std::array<std::string, addressfield::Count>;

// The phone of a short-format address shown on its template "(   )    -".
inline constexpr const char* kBlankPhone = "(000) 000-0000";
std::string PhoneText(std::int16_t area, std::int16_t exchange, std::int16_t line);

// True when the open address dataset holds long-format addresses.
bool LongAddresses();
// The maximum length of each field in the open dataset's format (0: the field is not used).
std::array<int, addressfield::Count> AddressFieldWidths();

struct AddressEditorState {
    std::uint8_t OwnerKind = 0;
    RecordNumber OwnerId = 0;
    DatedChainList Chain;
    bool NewAddress = false;
};

// The access that places addresses by their From dates.
const DatedChainAccess& AddressChainAccess();

// Opens on the chain whose head is head (BldADRCHN with the head). False when nothing can be
// shown: no address, or a head that cannot be read.
bool OpenAddressChain(AddressEditorState& editor, RecordNumber head, std::uint8_t ownerKind,
                      RecordNumber ownerId);
// BldADRCHN: places address x by its From date and links it there.
bool BldADRCHN(AddressEditorState& editor, RecordNumber x);

// The fields of the address in the buffers (ShowADRFld for all fields).
AddressFieldTexts AddressFieldsOf();
// The fields of the blank form (ClearSCRN).
AddressFieldTexts BlankAddressFields();
// The fields into the address buffers (GetADRInfo).
void TakeAddressFields(const AddressFieldTexts& fields);

// Reads the shown address into the buffers; false when it cannot be read.
bool ReadShownAddress(const AddressEditorState& editor);

// Saves the fields as a new address (NewAddress) or over the shown one, places it and stores a
// changed head in the owner (SaveADRInfo). False when a record could not be read or written.
bool SaveADRInfo(AddressEditorState& editor, const AddressFieldTexts& fields);

// Deletes the shown address after UPDTM007 (and UPDTM009 when it has notes): its note lines,
// then the record; the head follows. False when nothing was deleted.
bool DeleteADRRec(AddressEditorState& editor);

}  // namespace jqv
