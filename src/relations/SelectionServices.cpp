/*
 * Holds one access to the work files and one select file loader for the whole program, each empty
 * until installed; a getter returns null while its holder is empty.
 */
#include "relations/SelectionServices.h"

#include <optional>

namespace jqv {

namespace {

std::optional<RelationshipWorkAccess>& WorkAccess() {
    static std::optional<RelationshipWorkAccess> access;
    return access;
}

std::optional<SelectFileLoader>& Loader() {
    static std::optional<SelectFileLoader> loader;
    return loader;
}

}  // namespace

void InstallRelationshipWorkAccess(RelationshipWorkAccess access) {
    // Walk and BuiltPersons may stay unset; without one of these three, an earlier access is
    // withdrawn too.
    if (access.OpenForReading && access.Step && access.PersonCount)
        WorkAccess() = std::move(access);
    else
        WorkAccess().reset();
}

const RelationshipWorkAccess* InstalledRelationshipWorkAccess() {
    // Points into the static itself, so don't keep it across a clear or a rejected install.
    return WorkAccess() ? &*WorkAccess() : nullptr;
}

void InstallSelectFileLoader(SelectFileLoader loader) {
    if (loader)
        Loader() = std::move(loader);
    else
        Loader().reset();
}

const SelectFileLoader* InstalledSelectFileLoader() {
    return Loader() ? &*Loader() : nullptr;
}

void ClearSelectionServices() {
    WorkAccess().reset();
    Loader().reset();
}

}  // namespace jqv
