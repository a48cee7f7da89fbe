#pragma once
// The sort work file "$ORTWORK" of index generation on channel #5: headerless key records of L
// bytes, segment after segment in person order. It lies in the work path, or in a drive the user
// names when the work path cannot hold it, and is created at its full size before the first key
// is built, so a full disk shows before any work is done.

#include <cstdint>
#include <string>
#include <string_view>

namespace jqv {

class SortWorkFile {
public:
    // Deletes the file of an earlier run and creates it anew with size bytes, all zero. When it
    // cannot be opened (XXXXM004) or cannot reach its size (INDXM008), INDXM004 asks for another
    // drive letter; false when the user gave up with Esc, and nothing is then left on disk.
    bool Prepare(std::int64_t size);
    // Writes bytes after the ones written before.
    void Append(std::string_view bytes);
    // Closes the file and deletes it, ignoring errors (nothing when none was prepared).
    void Remove();

    const std::string& Path() const { return path_; }

private:
    // One attempt in folder: true when the file is ready.
    bool TryFolder(const std::string& folder, std::int64_t size);
    // Asks for a drive letter until a mapped one or Esc; the folder, or empty after Esc.
    static std::string AskForDrive();
    void CloseAndDelete() const;

    std::string path_;
    std::int64_t written_ = 0;
    bool prepared_ = false;
};

}  // namespace jqv
