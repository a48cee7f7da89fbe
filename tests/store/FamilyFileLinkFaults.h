#pragma once
// Walks a whole family file as it stands on disk and lists every link that disagrees: each
// parent's child chain holds each child that names that parent, once, and (with the order
// checked) in birth order; each person's family chain holds each family that names the person,
// once, and (with the order checked) newest marriage first; every family's spouses are persons
// whose chains hold it; every place record is owned by the person or family that points at it;
// the free chains hold as many records as their headers count, all of them free. Every walk is
// bounded: a loop or a link out of range is a fault, never an endless walk. No test framework,
// so that fuzz targets use it too.

#include <filesystem>
#include <string>
#include <vector>

#include "store/RecordNumber.h"

namespace jqv::testing {

// Whether the chains' order (children by birth, families newest first) is checked too. The
// GEDCOM import keeps the order of the transfer file.
enum class LinkOrder { Checked, Unchecked };

// The faults of the datasets NAME.NAM, NAME.ADR and NAME.OTH in folder, one a line; empty when
// every link agrees.
std::string FamilyFileLinkFaults(const std::filesystem::path& folder, const std::string& name,
                                 LinkOrder order = LinkOrder::Checked);

// Every link that names a free record (type 255) of the misc or address dataset, one a line:
// the links of each person (places, families, addresses, notes and the heads of events and
// items) and of each misc and address record in use (the next links and heads of its layout).
// Empty when no record in use points into a free chain.
std::string LinksIntoFreeRecords(const std::filesystem::path& folder, const std::string& name);

// The children of parent in the order of its chain, read through the open family file (a walk
// of at most 50 steps).
std::vector<int> ChildChainOf(RecordNumber parent);

}  // namespace jqv::testing
