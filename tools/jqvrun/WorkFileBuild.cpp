/*
 * Puts the request into the shared state and starts the base set selection, which calls back the
 * build command registered here, so RegisterWorkFileBuild must come first.
 */
#include "jqvrun/WorkFileBuild.h"

#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "relations/BaseSet.h"
#include "relations/RelationshipWorkBuilder.h"
#include "relations/RelationshipWorkRecords.h"
#include "relations/RelationshipWorkState.h"

namespace jqv::run {

namespace {

constexpr std::int16_t kAncestorMaxGL = 53;
constexpr std::int16_t kDescendantMaxGL = 99;

void Build(std::int16_t kind) {
    SharedState& s = state();
    RelationshipWorkState& work = RelationshipWork();
    RelWorkHeader& header = work.WorkHeader;
    // Kind 1 gets the limits 53 and 0, kind 2 gets 0 and 99, kind 3 keeps both.
    header.AncestorMaxGL = kind == 2 ? 0 : kAncestorMaxGL;
    header.DescendantMaxGL = kind == 1 ? 0 : kDescendantMaxGL;
    header.Options = EncodeRelWorkOptions({.Order = kOrderFamily});
    const std::int16_t baseId = s.Selection.BaseRecordId;
    RWRKBuild(kind, baseId);
    // Any status but -1 from the build marks the work file not valid.
    work.WorkFileValid = s.LastStatus == -1 ? -1 : 0;
    work.CurrentAncestorRecord.PersonId = baseId;
}

}  // namespace

void RegisterWorkFileBuild() {
    RegisterCommand(kBuildWorkFileCommand, [](std::int16_t kind) { Build(kind); });
}

void BuildWorkFileForRun(const WorkRequest& work) {
    SharedState& s = state();
    // Build reads the base person from here, so it must be set before BuildBaseSet.
    s.Selection.BaseRecordId = work.BaseId;
    s.MainWindow.RelationshipKind = work.Kind;
    s.MainWindow.SelectionKind = work.Kind;
    std::int16_t kind = work.Kind;
    BuildBaseSet(kind);
}

}  // namespace jqv::run
