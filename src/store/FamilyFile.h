#pragma once
// Opening, creating and closing the family file: the name dataset (#1), the address dataset
// (#2) and the misc dataset (#3), always together.
//
// Modes: Read (read-only), Write (read and write), Validate (as Write, without the warning about
// headers left marked), Init (a new, empty family file: existing datasets are confirmed, checked
// and then replaced, missing ones created), and for one dataset New (create it, replacing an
// existing one after confirmation). A quiet open (Quietly()) skips its confirmation questions,
// which count as "no".

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/ModeWord.h"

namespace jqv {

enum class FamilyFileMode { Read, Write, Validate, Init, New };

constexpr int kNameChannel = 1;
constexpr int kAddressChannel = 2;
constexpr int kMiscChannel = 3;

// Opens the current setup's family file. Sets LastStatus and state().FamilyFileOpen (-1 success,
// 0 failure) and clears Store.FamilyFileChanged. On failure every file is closed.
void OpenFamilyFile(ModeWord<FamilyFileMode> mode);

// Open or create one dataset (Read, Write, Init or New, loud or quiet); set LastStatus.
// OpenNameDataset also sets Store.LongPlaceNames from the header it leaves.
void OpenNameDataset(ModeWord<FamilyFileMode> mode);
void OpenAddressDataset(ModeWord<FamilyFileMode> mode);
void OpenMiscDataset(ModeWord<FamilyFileMode> mode);

// Stamps and writes the headers changed since the open and closes every open file, the report
// output among them.
void CloseFamilyFile();

// The report framework's part of CloseFamilyFile, run before the files close: it ends a print
// document and marks the report output closed. An empty closer removes it.
void InstallReportOutputCloser(std::function<void()> closer);

// The path of dataset slot 1-3 (4: the index file) of the current setup.
std::string DatasetPath(int slot);
// The same path, also put into [FILENAME] (up to 100 characters) for the messages about it.
std::string PutDatasetPath(int slot);

// Writes the header in memory to record 0 of its dataset.
void WriteNameHeader();
void WriteAddressHeader();
void WriteMiscHeader();

// Today's date as year and month * 100 + day, and the time as hour * 100 + minute.
struct TodayStamp {
    std::int16_t Year = 0;
    std::int16_t MonthDay = 0;
    std::int16_t Time = 0;
};
TodayStamp Today();

}  // namespace jqv
