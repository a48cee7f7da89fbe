/*
 * Packs each record of the relative work file into one 16-bit code and files it by person id in
 * the shared main window state; a person's first nonzero code stays unless a later record has
 * depth 0.
 */
#include "relations/RelationCodes.h"

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "relations/RelationWalk.h"
#include "relations/RelationshipWorkRecords.h"
#include "store/FamilyFile.h"
#include "store/RecordNumber.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

constexpr std::int16_t kRelativesFile = 3;
constexpr int kNotByBloodCode = 128;

}  // namespace

std::int16_t RelationCodeOf(const RelationshipWalkStep& step) {
    // Depth 2 at generation 1 gives 2 + 256 = 258, or 386 with the mark; the parts stay separable
    // only while the depth is below 128.
    int code = step.DescendantDepth + 256 * step.AncestorGeneration;
    if ((step.Flags & (kNotNaturalLink | kNotByBlood)) != 0) code += kNotByBloodCode;
    // From generation 128 the sum exceeds 32767 and the stored code is negative: 32768 becomes
    // -32768.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(code));
}

void BuildRelationCodes() {
    SharedState& s = state();
    const RelationshipWorkAccess* access = InstalledRelationshipWorkAccess();
    if (access == nullptr || !access->OpenForReading(kRelativesFile, false)) return;
    MainWindowState& main = s.MainWindow;
    main.RelationCodesValid = -1;
    const std::int32_t count = DecodeRecordNumber(Store().NameHeader.PersonCount);
    // Indexed by person id, so slot 0 stays unused; 0 means no code yet.
    main.RelationshipWorkCodes.assign(static_cast<std::size_t>(count) + 1, 0);
    ShowMessage("XXXXM064");
    WalkRelationshipWorkFile(*access, [&](const RelationshipWalkStep& step) {
        if (step.PersonId <= 0 || step.PersonId > count) return;
        std::int16_t& code = main.RelationshipWorkCodes[static_cast<std::size_t>(step.PersonId)];
        // Ancestors are met at depth 0 of their own blocks and so overwrite an earlier code.
        if (code == 0 || step.DescendantDepth == 0) code = RelationCodeOf(step);
    });
    CloseFamilyFile();
    CloseMessageWindow();
}

}  // namespace jqv
