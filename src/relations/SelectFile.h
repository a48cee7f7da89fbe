#pragma once
// Opening, reading and writing select files on channel #6. The file is the work path followed
// by the name in FileNameTable slot 10; it carries the family file's stamp and is refused for
// any other family file.
//
// Modes: WorkFileMode Read, Write or New, loud or quiet. A loud open has the path/file dialog
// ask for the file first. A quiet open shows no replace question (XXXXM002),
// no missing file, no wrong or unfinished file (XXXXM033) and no file of another family file
// (XXXXM034); file errors (XXXXM030) are shown in any case.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "relations/SelectFileLayout.h"
#include "relations/WorkFileMode.h"

namespace jqv {

inline constexpr int kSelectFileChannel = 6;
inline constexpr int kSelectFileSlot = 10;

// The work path followed by the file name of FileNameTable slot 10.
std::string SelectFilePath();

// Opens the select file. LastStatus -1 when it is open on #6 with SelectHeader holding its
// header; New creates it (after XXXXM002 when it exists) with a header of status 255, the
// family file's stamp, today's date and the person count. A cancelled dialog fails with
// AnswerKey 27.
void OpenSelectFile(ModeWord<WorkFileMode> mode);

// The number of person ids whose values a reader takes from the open file: the header's highest
// id, at most the family file's person count.
std::int32_t ReadableSelectIds(const SelectFileHeader& header);
// An id of the header as readers use it: within 1 to the person count (0 without persons).
std::int32_t ClampedSelectId(std::int32_t id);
// The program group a saving program writes: characters 4 to 7 of its 8-character name.
std::string SavingProgramGroup();

// The low bytes of array elements 1 to count (the array's last at most) as the value bytes of a
// select file, each counted into tally.
std::string SelectionValueBytes(const std::vector<std::int16_t>& array, std::int32_t count,
                                SelectionTally& tally);
// Finishes the new select file open on #6: writes the rules and values after the header, then
// SelectHeader with the tally's counts and the status "saved".
void FinishSelectFile(std::string_view body, const SelectionTally& tally);

// Asks for a select file and reads its values into array elements 1 to n (the array grows to
// the person count when it is shorter); result is the last id with a value other than 0.
// Element 0 gets the header's lowest id. When the file does not open or is too short for what
// its header says, the array and result stay as they were. Closes all files and the message
// window.
void LoadSelectFile(std::vector<std::int16_t>& array, std::int32_t& result);

// Asks for a select file and writes the low bytes of array elements 1 to count into it as a
// new selection without rules. Closes all files and the message window.
void SaveSelectFile(const std::vector<std::int16_t>& array, std::int32_t count);

// Installs LoadSelectFile, with its dialog, as the loader of the select-file base set.
void InstallSelectFileBaseSet();

}  // namespace jqv
