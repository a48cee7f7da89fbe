#pragma once
// The ancestor chart program ACHT: the pedigree chart pages (setup ACHT) and the ancestor map
// (setup AMAP) of a relationship work file of ancestors.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/ProgramPhase.h"

namespace jqv {

inline constexpr std::string_view kAncestorChartProgramCode = "ACHT";

// Any phase but "PRINT" shows the report dialog with ACHT and AMAP. "PRINT" reads the node
// table, blanks the page image, takes the line symbols and prints the chosen setup.
void RunAncestorChartProgram(ProgramPhase phase);

// Reads the 66 "column,row" pairs of section ACHTNODE into the node table. True when all were
// read and every node lies within the image and its parents' order; otherwise the init reader's
// message or ACHTM008 has been shown.
bool ReadAncestorChartNodes();

// True for a layout whose nodes stay inside the page image: rows 1 to 56, columns 1 to 160,
// and for nodes 1 to 15 the parents' column to the right, the father's row above and the
// mother's below.
bool AncestorChartLayoutUsable(int format);

// The chart labels (slots 1 to 12, variant L for format 1 and slot 3, else A) and the page
// width check: a page narrower than margins + 132 asks XXXXM009; any answer but yes prints
// within the page.
void LoadAncestorChartLabels(std::int16_t format);
// The map's labels (variant A) and its width check against the needed width.
void LoadAncestorMapLabels();

// The chart pages, blank for the choice "1", else filled in.
void PrintAncestorChartPages(const std::string& choice);
// The ancestor map.
void PrintAncestorMap();

}  // namespace jqv
