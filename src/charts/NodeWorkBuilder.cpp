#include "charts/NodeWorkBuilder.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "charts/FamilyPathSearch.h"
#include "charts/NodeAlignment.h"
#include "charts/NodeWorkFile.h"
#include "charts/NodeWorkState.h"
#include "core/CallStatus.h"
#include "core/MessageFacility.h"
#include "core/ProgramRunScope.h"
#include "core/SharedState.h"
#include "platform/RunTimeError.h"
#include "relations/PersonLinks.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportOptions.h"
#include "store/ChainWalk.h"
#include "store/FamilyFile.h"
#include "store/PersonStore.h"
#include "store/PersonTexts.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

constexpr std::int16_t kAllLines = 1;
constexpr std::int16_t kMalesOnly = 2;
constexpr std::int16_t kFemalesOnly = 3;
constexpr char kNotByBloodMark = '*';

// The build ends early: a refused answer, a failed read, or a tree past the 16-bit numbering.
struct BuildStopped {};

void Refresh(const NodeBuildChoices& choices) {
    if (choices.RefreshStatistics) choices.RefreshStatistics();
}

// The state the file is aligned with: a family path without siblings that runs down one line
// only is a chain and keeps its columns.
std::int16_t AlignmentStateOf(const NodeBuildChoices& choices, const NodeFileHeader& header) {
    if (choices.ChartType == NodeChartType::FamilyPath && (header.Flags & kWithoutSiblings) != 0 &&
        (header.Path1Length == 0 || header.Path2Length == 0))
        return 1;
    return AlignmentStateFor(choices.ChartType, choices.Alignment);
}

bool Aligned(NodeBuildChoices& choices, bool aligned) {
    if (aligned) choices.Changed = 0;
    return aligned;
}

bool Align(NodeBuildChoices& choices) {
    return Aligned(choices, AlignNodeWorkFile(AlignmentStateOf(choices, NodeWork().NodeHeader),
                                              choices.RefreshStatistics));
}

// Aligns the file just built from the nodes the build holds.
bool AlignBuilt(NodeBuildChoices& choices, std::vector<NodeRecord> built) {
    return Aligned(choices,
                   AlignBuiltNodeWorkFile(AlignmentStateOf(choices, NodeWork().NodeHeader),
                                          std::move(built), false, choices.RefreshStatistics));
}

char GenderCode(std::size_t entry) {
    const std::vector<std::string>& codes = state().Tables.GenderCodes;
    return entry < codes.size() && !codes[entry].empty() ? codes[entry][0] : '\0';
}

// The lines and adoptions options of the chart's setup.
struct LineOptions {
    std::int16_t Lines = kAllLines;
    bool Adoptions = false;
};

LineOptions ReadLineOptions(NodeChartType chart) {
    LineOptions options;
    if (chart == NodeChartType::FamilyPath) return options;
    const bool ancestor = chart == NodeChartType::Ancestor;
    LoadReportDefinitions(ancestor ? "AHBX" : "DHBX");
    const std::int16_t lines = GetReportOption(ancestor ? "ALNS" : "DLNS");
    options.Lines = lines == kMalesOnly || lines == kFemalesOnly ? lines : kAllLines;
    options.Adoptions = GetReportOption("ADOP") == 1;
    return options;
}

class NodeTreeBuilder {
public:
    NodeTreeBuilder(NodeBuildChoices& choices, LineOptions options)
        : choices_(choices),
          options_(options),
          personCount_(DecodeRecordNumber(Store().NameHeader.PersonCount)),
          latest_(static_cast<std::size_t>(std::max<std::int32_t>(personCount_, 0)) + 1, 0) {
        // Room for every node number a file can hold, taken at once: only the part the nodes
        // fill is touched, and no growth copies them.
        written_.reserve(static_cast<std::size_t>(kLargestNodeNumber) + 1);
    }

    void Build() {
        NodeFileHeader& header = Header();
        if (chart() == NodeChartType::FamilyPath) {
            SearchFamilyPath();
        } else {
            // A base the family file does not hold has been reported: nothing to build.
            if (!ReadTypedPerson(choices_.BaseId)) throw BuildStopped{};
            header.BaseId = choices_.BaseId;
            header.Flags = static_cast<std::uint8_t>(
                kNotAligned + (chart() == NodeChartType::Ancestor ? kAncestorNodeFile : 0) +
                (choices_.Siblings ? 0 : kWithoutSiblings));
            header.Lines = static_cast<std::uint8_t>((options_.Lines - 1) +
                                                     (options_.Adoptions ? kAdoptionsFollowed : 0));
            header.MaxGL = std::clamp<std::int16_t>(choices_.MaxGL, 0, kDefaultMaxGL);
        }
        WriteNodeWorkRecord(NodeRecordKind::Header, 0);
        for (std::int16_t g = 0; g <= header.MaxGL; ++g)
            WriteLevel(NodeGenLevelRecord{.GL = g}, g);
        WriteRoot();
        BuildLevels();
        header.Status = kNodeFileComplete;
        WriteNodeWorkRecord(NodeRecordKind::Header, 0);
        for (std::int16_t g = 0; g <= header.HiGL; ++g) {
            const auto& range = levels_[static_cast<std::size_t>(g)];
            WriteLevel(NodeGenLevelRecord{.GL = g,
                                          .FirstNode = static_cast<std::int16_t>(range.first),
                                          .LastNode = static_cast<std::int16_t>(range.second),
                                          .LowestHalfColumn = 1,
                                          .HighestHalfColumn = static_cast<std::int16_t>(
                                              range.second - range.first + 1)},
                       g);
        }
        Refresh(choices_);
    }

    // The nodes by number as last written (number 0 unused), none of them in the file yet.
    std::vector<NodeRecord> TakeWritten() { return std::move(written_); }

    // Writes the nodes kept so far into the file, as a build that stopped leaves them.
    void WriteNodes() {
        if (written_.size() > 1) WriteNodeWorkRecords(1, std::span(written_).subspan(1));
        written_.clear();
    }

private:
    static NodeFileHeader& Header() { return NodeWork().NodeHeader; }
    NodeChartType chart() const { return choices_.ChartType; }

    void ReadPersonRecord(std::int32_t id) {
        if (!jqv::ReadPersonRecord(static_cast<RecordNumber>(id))) throw BuildStopped{};
    }

    static void WriteLevel(const NodeGenLevelRecord& level, std::int16_t g) {
        NodeWork().CurrentGenLevel = level;
        WriteNodeWorkRecord(NodeRecordKind::Level, g);
    }

    // Keeps the node: its visit takes it from here, and the alignment pass that follows writes
    // it, or WriteNodes when the build stops.
    void WriteNode(const NodeRecord& node, std::int32_t number) {
        NodeWork().CurrentNode = node;
        const auto at = static_cast<std::size_t>(number);
        if (at >= written_.size()) written_.resize(at + 1);
        written_[at] = node;
    }

    void SearchFamilyPath() {
        const std::int16_t id1 = choices_.BaseId;
        const std::int16_t id2 = choices_.Id2;
        if (LinkedPersonId(id1) == 0) ReadTypedPersonOrKeep(id1);  // reports the id and stops
        if (LinkedPersonId(id2) == 0) ReadTypedPersonOrKeep(id2);
        if (!FindFamilyPath(id1, id2, path_)) throw BuildStopped{};
        NodeFileHeader& header = Header();
        header.BaseId = path_.CommonAncestor;
        header.Id1 = id1;
        header.Id2 = id2;
        header.Path1Length = static_cast<std::uint8_t>(path_.Path1Length);
        header.Path2Length = static_cast<std::uint8_t>(path_.Path2Length);
        header.MaxGL = std::max(path_.Path1Length, path_.Path2Length);
        header.Flags = static_cast<std::uint8_t>(kFamilyPathNodeFile + kNotAligned +
                                                 (choices_.Siblings ? 0 : kWithoutSiblings));
        ReadPersonOrKeep(path_.CommonAncestor);
        state().MessageVars.MVAR = FormatPersonName(1);
        Refresh(choices_);
        ShowMessage("HBOXM013");
        if (AnsweredEsc()) throw BuildStopped{};
    }

    // The first child person to visit below a node of person (in CurrentPerson) at level g.
    std::int16_t FirstChildPerson(std::int16_t person, std::int16_t g) const {
        if (chart() == NodeChartType::Ancestor || g >= Header().MaxGL) return 0;
        const PersonRecord& record = Store().CurrentPerson;
        const auto firstChild = static_cast<std::int16_t>(FollowedPersonId(record.FirstChild));
        if (chart() == NodeChartType::Descendant) {
            if (g > 0 && options_.Lines == kMalesOnly && record.Sex != GenderCode(1)) return 0;
            if (g > 0 && options_.Lines == kFemalesOnly && record.Sex != GenderCode(2)) return 0;
            return firstChild;
        }
        const auto level = static_cast<std::size_t>(g);
        if (person == path_.Path1[level] && g < path_.Path1Length)
            return choices_.Siblings ? firstChild : path_.Path1[level + 1];
        if (person == path_.Path2[level] && g < path_.Path2Length)
            return choices_.Siblings ? firstChild : path_.Path2[level + 1];
        return 0;
    }

    // Gives a node of a person met before the repeat mark of that person's latest node.
    void MarkRepeat(NodeRecord& node, std::int32_t number) {
        std::int16_t& latest = latest_[static_cast<std::size_t>(node.Person)];
        if (latest != 0) {
            node.FirstChild = static_cast<std::int16_t>(-latest);
            node.ChildCount = 0;
        }
        latest = static_cast<std::int16_t>(number);
    }

    void WriteRoot() {
        const std::int16_t root = Header().BaseId;
        NodeRecord node{.Person = root, .HalfColumn = 1, .FirstChild = FirstChildPerson(root, 0)};
        if (chart() == NodeChartType::Ancestor) node.Ahnentafel = 1;
        MarkRepeat(node, 1);
        WriteNode(node, 1);
        levels_.assign(1, {1, 1});
        Header().HiGL = 0;
        Header().NodeCount = 0;
    }

    std::int32_t NextNodeNumber() const {
        const std::int32_t number = Header().NodeCount + 2;
        if (number > kLargestNodeNumber) {
            ShowMessage("HBOXM014");
            throw BuildStopped{};
        }
        return number;
    }

    // Appends a node at level g below the visited node; returns its number.
    std::int32_t Append(NodeRecord node, std::int16_t g) {
        const std::int32_t number = NextNodeNumber();
        node.HalfColumn = static_cast<std::int16_t>(number - levelFirst_ + 1);
        MarkRepeat(node, number);
        WriteNode(node, number);
        NodeFileHeader& header = Header();
        header.NodeCount = static_cast<std::int16_t>(number - 1);
        header.HiGL = g;
        return number;
    }

    void BuildLevels() {
        NodeFileHeader& header = Header();
        SharedState& s = state();
        for (std::int16_t g = 1; g <= header.MaxGL; ++g) {
            s.MessageVars.NVAR[1] = g;
            s.MessageVars.MVAR.clear();
            ShowMessage("HBOXM005");
            if (AnsweredEsc()) throw BuildStopped{};
            levelFirst_ = header.NodeCount + 2;
            const auto above = levels_.back();
            for (std::int32_t visited = above.first; visited <= above.second; ++visited)
                Visit(visited, g);
            if (header.NodeCount + 1 < levelFirst_) return;  // the level got no node
            levels_.emplace_back(levelFirst_, header.NodeCount + 1);
        }
    }

    // Appends the children (or parents) of a node of level g - 1 and gives it their range.
    void Visit(std::int32_t number, std::int16_t g) {
        NodeRecord node = written_.at(static_cast<std::size_t>(number));
        NodeWork().CurrentNode = node;
        if (node.FirstChild < 0) return;
        const std::int32_t before = Header().NodeCount;
        if (chart() == NodeChartType::Ancestor)
            AppendParents(number, node, g);
        else
            AppendChildren(number, node, g);
        const std::int32_t appended = Header().NodeCount - before;
        node.FirstChild = static_cast<std::int16_t>(appended == 0 ? 0 : before + 2);
        node.ChildCount = static_cast<std::int16_t>(appended);
        WriteNode(node, number);
    }

    void AppendParents(std::int32_t number, const NodeRecord& child, std::int16_t g) {
        ReadPersonOrKeep(child.Person);
        const PersonRecord person = Store().CurrentPerson;
        if (g >= 2 && options_.Lines == kMalesOnly && person.Sex != GenderCode(1)) return;
        if (g >= 2 && options_.Lines == kFemalesOnly && person.Sex != GenderCode(2)) return;
        const struct {
            RecordNumber link;
            std::int16_t code;
            std::int16_t side;
        } parents[] = {
            {person.Father, static_cast<std::int16_t>(person.QualifierBits & 3), kFatherNode},
            {person.Mother, static_cast<std::int16_t>((person.QualifierBits >> 2) & 3),
             kMotherNode}};
        for (const auto& parent : parents) {
            const std::int32_t id = FollowedPersonId(parent.link);
            if (id == 0 || ((parent.code & 1) != 0 && !options_.Adoptions)) continue;
            Append({.ParentNode = static_cast<std::int16_t>(number),
                    .Flags = static_cast<std::int16_t>(parent.code * kLinkCodeFactor + parent.side),
                    .Person = static_cast<std::int16_t>(id),
                    .Ahnentafel = 2 * child.Ahnentafel + (parent.side == kMotherNode ? 1 : 0)},
                   g);
        }
    }

    // The children from the node's first child person along the sibling chain of its person;
    // without siblings a family path shows only the path persons.
    void AppendChildren(std::int32_t number, const NodeRecord& parent, std::int16_t g) {
        const bool pathOnly = chart() == NodeChartType::FamilyPath && !choices_.Siblings;
        std::int32_t next = parent.FirstChild;
        std::int16_t ordinal = 0;
        ChainWalk children(ChainDataset::Persons, personCount_);
        while (children.Visit(static_cast<RecordNumber>(next))) {
            const std::int32_t child = next;
            ReadPersonOrKeep(child);
            const PersonRecord& person = Store().CurrentPerson;
            std::string_view linkMark;
            if (DecodeRecordNumber(person.Father) == parent.Person) {
                linkMark = kFatherLinkMark;
                next = FollowedPersonId(person.NextSiblingViaFather);
            } else if (DecodeRecordNumber(person.Mother) == parent.Person) {
                linkMark = kMotherLinkMark;
                next = FollowedPersonId(person.NextSiblingViaMother);
            } else {
                // Not a child of this parent: the chain is damaged here.
                return;
            }
            if (pathOnly) {
                // After the common ancestor's child on ID1's line comes the one on ID2's line.
                const bool branches = g == 1 && child == path_.Path1[1] && path_.Path2Length > 0;
                next = branches ? path_.Path2[1] : 0;
            }
            if (chart() == NodeChartType::Descendant && !options_.Adoptions &&
                GetQualifierMark(linkMark) == kNotByBloodMark)
                continue;
            const auto id = static_cast<std::int16_t>(child);
            Append({.ParentNode = static_cast<std::int16_t>(number),
                    .Flags = ++ordinal,
                    .Person = id,
                    .FirstChild = FirstChildPerson(id, g)},
                   g);
        }
    }

    NodeBuildChoices& choices_;
    LineOptions options_;
    std::int32_t personCount_;
    std::vector<std::int16_t> latest_;  // by person id: the person's latest node
    std::vector<std::pair<std::int32_t, std::int32_t>> levels_;  // first and last node by level
    std::vector<NodeRecord> written_;                            // by node number, as written
    std::int32_t levelFirst_ = 1;
    FamilyPath path_;
};

// HBOXM004 for a complete, aligned file of the chart's type: true when the build should go on.
// Realigns when the answer is "2".
bool OfferRealign(NodeBuildChoices& choices) {
    SharedState& s = state();
    OpenFamilyFile(FamilyFileMode::Read);
    if (!LastCallSucceeded()) return false;
    OpenNodeWorkFile(Quietly(NodeWorkFileMode::Write));
    if (!LastCallSucceeded()) return true;
    const NodeFileHeader& header = NodeWork().NodeHeader;
    if (header.AlignmentState() == 0 || !NodeFileSuitsChart(header.Flags, choices.ChartType))
        return true;
    ShowMessage("HBOXM004");
    if (AnsweredEsc()) return false;
    if (s.AnswerText == "2") {
        Align(choices);
        return false;
    }
    return true;
}

}  // namespace

namespace {

// The nodes a stopped build made go into the file; a write that fails there is reported.
void WriteStoppedBuild(std::optional<NodeTreeBuilder>& builder) {
    if (!builder) return;
    try {
        builder->WriteNodes();
    } catch (const RunTimeError& e) {
        ShowErrorMessage("XXXXM030", e.Number(), e.Line());
    }
}

}  // namespace

void BuildNodeWorkFile(NodeBuildChoices& choices) {
    // The build is a program's run: damage of the family file it meets fails it.
    const ProgramRunScope run;
    std::optional<NodeTreeBuilder> builder;
    try {
        if (choices.Changed == 0 && !OfferRealign(choices)) {
            CloseFamilyFile();
            return;
        }
        CloseFamilyFile();
        const LineOptions options = ReadLineOptions(choices.ChartType);
        OpenFamilyFile(FamilyFileMode::Read);
        if (LastCallSucceeded()) OpenNodeWorkFile(NodeWorkFileMode::New);
        if (!LastCallSucceeded()) {
            CloseFamilyFile();
            return;
        }
        builder.emplace(choices, options);
        builder->Build();
        AlignBuilt(choices, builder->TakeWritten());
    } catch (const BuildStopped&) {
        // The file keeps status 255 (or alignment state 5) and cannot be used until rebuilt.
        WriteStoppedBuild(builder);
    } catch (const RunTimeError& e) {
        WriteStoppedBuild(builder);
        ShowErrorMessage("XXXXM030", e.Number(), e.Line());
    }
    CloseFamilyFile();
}

}  // namespace jqv
