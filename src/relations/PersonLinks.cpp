#include "relations/PersonLinks.h"

#include "core/CallStatus.h"
#include "core/SharedState.h"
#include "store/ChainWalk.h"
#include "store/MiscStore.h"
#include "store/PersonStore.h"
#include "store/StoreErrors.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

std::int32_t PersonCount() {
    return DecodeRecordNumber(Store().NameHeader.PersonCount);
}

}  // namespace

std::int32_t LinkedPersonId(RecordNumber link) {
    const std::int32_t id = DecodeRecordNumber(link);
    return id >= 1 && id <= PersonCount() ? id : 0;
}

std::int32_t FollowedPersonId(RecordNumber link) {
    return FollowedPersonId(link, PersonCount());
}

std::int32_t FollowedPersonId(RecordNumber link, std::int32_t personCount) {
    const std::int32_t id = DecodeRecordNumber(link);
    if (id >= 1 && id <= personCount) return id;
    if (link != 0) ReportRecordOutOfRange(1, "XXXXM050", id);
    return 0;
}

bool ReadLinkedPerson(RecordNumber link) {
    const std::int32_t id = LinkedPersonId(link);
    if (id == 0) return false;
    return ReadPersonRecord(link);
}

bool ReadLinkedFamily(RecordNumber link) {
    const std::int32_t number = DecodeRecordNumber(link);
    if (number < 1 || number > DecodeRecordNumber(Store().MiscHeader.HighestRecord)) return false;
    return ReadMiscRecord(link) &&
           MiscRecordKind(Store().CurrentMiscPrefix.RecordType) == kFamilyType;
}

RecordNumber OtherSpouseOf(const FamilyRecord& family, std::int32_t personId) {
    return DecodeRecordNumber(family.FirstSpouse) == personId ? family.SecondSpouse
                                                              : family.FirstSpouse;
}

void ForEachChild(std::int32_t parentId, const std::function<void(std::int32_t)>& visit) {
    StoreState& store = Store();
    if (!ReadLinkedPerson(static_cast<RecordNumber>(parentId))) return;
    RecordNumber next = store.CurrentPerson.FirstChild;
    for (ChainWalk children(ChainDataset::Persons); children.Visit(next);) {
        if (!ReadLinkedPerson(next)) return;
        const std::int32_t child = DecodeRecordNumber(next);
        const PersonRecord& person = store.CurrentPerson;
        if (DecodeRecordNumber(person.Father) == parentId) {
            next = person.NextSiblingViaFather;
        } else if (DecodeRecordNumber(person.Mother) == parentId) {
            next = person.NextSiblingViaMother;
        } else {
            next = 0;
        }
        visit(child);
    }
}

void ForEachFamily(const PersonRecord& person,
                   const std::function<bool(const FamilyRecord&)>& visit) {
    const std::int32_t id = DecodeRecordNumber(person.OwnId);
    RecordNumber next = person.FirstFamily;
    for (ChainWalk families(ChainDataset::Misc); families.Visit(next);) {
        if (!ReadLinkedFamily(next)) return;
        const FamilyRecord family = Store().CurrentFamily;
        if (DecodeRecordNumber(family.FirstSpouse) == id) {
            next = family.FirstSpouseNextFamily;
        } else if (DecodeRecordNumber(family.SecondSpouse) == id) {
            next = family.SecondSpouseNextFamily;
        } else {
            next = 0;
        }
        if (!visit(family)) return;
    }
}

}  // namespace jqv
