#include "utilities/ViewerFixtures.h"

#include <fstream>

#include "core/DefinitionFixtures.h"
#include "core/InitDataFile.h"
#include "core/MessageGroups.h"
#include "core/SharedState.h"
#include "core/SystemTables.h"
#include "support/TestEnvironment.h"

namespace jqv::testing {

namespace {

void Write(const std::string& name, const std::string& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

void WriteSmallDefinitionFiles() {
    TableSource nolayout = Table("NOLAYOUT", 20, {"first row", "second row"});
    nolayout.Entry.Flags = 0x85;
    const std::vector<TableSource> inFile = {
        Table("TABLES", 48,
              {"TABLES  Directory", "GENDER  Sex codes", "NOLAYOUTA table of its own",
               "EMPTY   No rows", "MISSING Not in the file", "GROUPS  Message groups"},
              1, 8),
        Table("GENDER", 20, {"1MMale   Men", "2FFemale Women"}),
        nolayout,
        Table("EMPTY", 10, {}),
        Table("NODESC", 10, {"x"}),
        Table("GROUPS", 44,
              {"XXXXCommon messages", "TABLSystem tables", "MSGSMessage groups",
               "CHGDChanged group", "NONENot a group"},
              1, 4),
    };
    std::vector<TableSource> listed = inFile;
    listed.insert(listed.end() - 1, Table("MISSING", 10, {"y"}));

    MessageGroupSource changed = Group("CHGD", {Message("M001", 'Q', 'Y', "Changed? (Y/N)")});
    changed.Entry.GroupWord = 0x81;
    const std::vector<MessageGroupSource> groups = {
        Group("XXXX", {Message("M000", 'Q', '\r', "Message [MVAR] Not Found..."),
                       Message("M005", ' ', ' ', "Working...")}),
        Group("TABL", {Message("M010", 'Q', '\r', "Not a table file")}),
        changed,
    };

    Write("JQVWINIT.DAT",
          BuildInitDataFile(
              {TablesSection(listed), GroupsSection({"XXXX", "INIT", "TABL", "MSGS", "CHGD"})}));
    Write("JQVTABLE.TDF", BuildTableDefinitionFile(inFile));
    Write("JQVMSGS.MDF", BuildMessageDefinitionFile(groups));

    OpenInitSection("INIT");
    ReadSystemTablesSection();
    ReadMessageGroupsSection();
    // The table directory read, as start-up leaves it.
    std::int16_t index = 0;
    LoadSystemTable("ALL", index, 0);
    FreeSystemTable("ALL");
}

void LoadCompiledDefinitionFiles(const std::filesystem::path& folder) {
    for (const char* name : {"JQVWINIT.DAT", "JQVTABLE.TDF", "JQVMSGS.MDF"})
        std::filesystem::copy_file(RuntimeFolder() / name, folder / name);
    OpenInitSection("INIT");
    state().ProgramContext.LoadAllDefinitions = -1;
    state().ProgramContext.LoadedTablePrefix = "JQV";
    LoadStartupTables();
    ReadMessageGroupsSection();
    LoadMessageGroup("INITIAL");
}

}  // namespace jqv::testing
