// The real sources under data/ compile, and their dump compiles to the same bytes again.

#include <gtest/gtest.h>

#include "BuildPaths.h"
#include "defc/Compiler.h"
#include "defc/Dump.h"
#include "tools/TempFolder.h"

namespace jqv::defc {
namespace {

TEST(CompilerRoundTripTest, DumpOfTheCompiledDataCompilesToTheSameBytes) {
    testing::TempFolder compiled;
    testing::TempFolder sources;
    CompileDefinitions(JQV_DATA_DIR, compiled.Path());
    for (std::string_view name : {kInitDataFileName, kTableFileName, kMessageFileName})
        WriteDefinitionSources(compiled.Path() / name, sources.Path());

    const CompiledDefinitions again = CompileSources(sources.Path());
    EXPECT_EQ(again.InitData, compiled.Read(std::string(kInitDataFileName)));
    EXPECT_EQ(again.Tables, compiled.Read(std::string(kTableFileName)));
    EXPECT_EQ(again.Messages, compiled.Read(std::string(kMessageFileName)));
}

}  // namespace
}  // namespace jqv::defc
