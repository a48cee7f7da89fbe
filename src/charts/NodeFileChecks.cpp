#include "charts/NodeFileChecks.h"

#include "charts/NodeWorkFile.h"
#include "core/MessageFacility.h"
#include "core/SharedState.h"

namespace jqv {

bool NodeLevelFollows(const NodeGenLevelRecord& record, std::size_t level,
                      std::int32_t expectedFirst) {
    return record.FirstNode == expectedFirst && record.LastNode >= record.FirstNode &&
           (level != 0 || record.LastNode == 1);
}

bool NodeChildrenFit(const NodeRecord& node, std::int32_t number, const NodeLevelBounds* below,
                     bool ancestorFile) {
    if (node.FirstChild < 0) return -std::int32_t{node.FirstChild} < number;
    if (node.FirstChild == 0) return true;
    const std::int32_t last = std::int32_t{node.FirstChild} + node.ChildCount - 1;
    return below != nullptr && node.ChildCount >= 1 && (!ancestorFile || node.ChildCount <= 2) &&
           node.FirstChild >= below->First && last <= below->Last;
}

void ReportNodeFileDamage(const RunTimeError& error) {
    SharedState& s = state();
    s.MessageVars.FILENAME = NodeWorkFilePath();
    ShowErrorMessage("XXXXM031", error.Number(), error.Line());
    s.LastStatus = 0;
}

}  // namespace jqv
