#pragma once
// Opening an index file (.NDX, layout in relations/IndexFileLayout.h): one ordering of all
// persons of a family file by a key definition. The file is never left open: on success the
// caller finds what it needs in Index(), and every failure closes the family file.
//
// OpenIndexFile(mode): mode is Check, Read, Write or Create, loud or quiet (a quiet open shows no
// messages about a missing file, a foreign file or a wrong version). Result in
// LastStatus: -1 success, 0 failure. The name dataset's header (Store.NameHeader) must be loaded
// (the family file itself may be closed again): its stamp and person count are compared and
// copied. The path is the current setup's index file (file-name table slot 4 in the family path,
// or on the setup's index drive); it is put into [FILENAME] first.
//
// What a successful open leaves:
//   Check    IndexHeader as read, IndexKeyWords 1..IndexKeyCount, IndexOptionsWord and
//            ProgramContext.HusbandSurname; no ids are read.
//   Read     as Check, and PersonList 1..IndexHeader.PersonCount with the ids in index order
//            (the count lowered to the family file's when the index holds more; the ids of
//            persons the family file no longer holds are dropped, so PersonList may end in
//            zeros). When the index holds fewer persons than the family file, XXXXM074 asks
//            whether to go on, also when quiet.
//   Write    as Read without that question, with the file open for writing while it runs.
//   Create   writes a new index from IndexKeyWords, IndexKeyCount, IndexOptionsWord,
//            HusbandSurname and PersonList 1..the family file's person count, after XXXXM002
//            when the file exists; IndexHeader is the header written. Index generation alone
//            creates index files.
//
// A file that names itself an index of this family file but contradicts itself or the family
// file is damage: a size other than its counts give, key words no definition gives, ids other
// than 1 to its person count each once (Read, Write), or persons out of the order its key
// definition gives them, each person's key built as index generation builds it (Read, Write:
// the family file is opened for reading for this when the caller has not opened it, and closed
// again). XXXXM076 says so and asks for the index to be made again. In a program's run it
// shows once, also for a quiet open, and is counted in RunResult.DamagedIndexFiles, so the run
// does not pass for a clean one; outside a run only a loud open shows it. Persons out of order
// in an index made before the last change of the family file (its name header's last update is
// on or after the index's creation date, or a change is still open) are no damage: the index is
// out of date, XXXXM077 notes it (once in a run) and it is read as it stands.
//
// A successful Check or Read makes the file's husband's-surname choice the one that later
// name formatting uses.

#include "core/ModeWord.h"
#include "relations/IndexState.h"

namespace jqv {

enum class IndexFileMode { Check, Read, Write, Create };

void OpenIndexFile(ModeWord<IndexFileMode> mode);

// OpenIndexFile for a caller that goes on working with the family file when the index cannot
// be used (it asks for another order): a failure closes every file, and the family file, when
// it was open, is opened again for reading. LastStatus is the index open's; Store.FamilyFileOpen
// says whether the family file is open again.
void OpenIndexFileKeepingFamilyFile(ModeWord<IndexFileMode> mode);

}  // namespace jqv
