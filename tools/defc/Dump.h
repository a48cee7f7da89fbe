#pragma once
// Dumping a compiled definition file (.DAT, .TDF, .MDF, .FDF, .RDF or .PDF, told by its extension
// in any case): as readable text, or back as the sources that compile to the same bytes.

#include <filesystem>
#include <ostream>

namespace jqv::defc {

// Throws DefcError for an unknown kind of file or a damaged one.
void PrintDefinitionFile(const std::filesystem::path& file, std::ostream& out);

// Writes init.txt, tables/NAME.txt, messages/GROUP.txt, setups.txt, reports/*.txt or printers.txt
// under sourceDir. Throws DefcError, and writes nothing, when the file is damaged or its sources
// could not give the same bytes again.
void WriteDefinitionSources(const std::filesystem::path& file,
                            const std::filesystem::path& sourceDir);

}  // namespace jqv::defc
