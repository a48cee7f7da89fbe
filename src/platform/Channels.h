#pragma once
// The file channels #1 to #7. A channel is opened on a DOS-style path (mapped onto the host by
// DosPath) for sequential text input, text output or binary access at 1-based byte positions.
// Failures throw RunTimeError with the classic numbers (53 file not found, 76 path not found,
// 55 file already open, 52 bad file name or number, 54 bad file mode, 62 input past end of file,
// 75 path/file access error).

#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace jqv {

constexpr int kFirstChannel = 1;
constexpr int kLastChannel = 7;

enum class OpenMode {
    Input,       // sequential text input; the file must exist
    Output,      // sequential text output; the file is created or emptied
    Append,      // sequential text output at the end; the file is created when missing
    Binary,      // binary reading and writing; the file is created when missing
    BinaryRead,  // binary reading only; the file must exist
    BinaryNew,   // binary reading and writing of a new file: one that exists already (a symbolic
                 // link included) is not opened (58)
};

void OpenChannel(int channel, std::string_view dosPath, OpenMode mode);
// Opens the channel as OpenChannel does, but a file that cannot be opened (missing, a folder,
// access denied, ...) gives the error number instead of throwing it; 0 when the channel is open.
// Every other failure throws as it does for OpenChannel.
int TryOpenChannel(int channel, std::string_view dosPath, OpenMode mode);
// Closing a channel that is not open does nothing.
void CloseChannel(int channel);
void CloseAllChannels();
// From now on the binary channel holds its writes in memory and writes them in larger pieces:
// when their room is needed, at FlushChannel, at the close, and before another channel opens the
// same file. Reads see the latest write. Room on the disk is taken as the writes come, so a full
// disk is reported by the write; other failures show where the bytes go out (FlushChannel or the
// close, or a later read or write that needs their room in memory).
void HoldChannelWrites(int channel);
// Writes what every channel holds back, before the files are read or changed by other means.
void FlushHeldWrites();
bool ChannelOpen(int channel);
// The number of the channel's opening: each open gives the channel a new one, so a caller that
// kept what it read of a file knows whether the channel still holds that file. 0 while closed.
std::uint64_t ChannelOpening(int channel);
// Opens the path for sequential input on the channel and closes it again: 0 when the file can be
// opened, else the error number of the failure (53 a missing file, 76 a missing folder, ...).
int InputOpenError(int channel, std::string_view dosPath);
// The host path of an open channel (for messages and tests).
std::string ChannelHostPath(int channel);

// Sequential text input.
// One free-format item: items are separated by commas or line ends (CR LF or LF), a text item
// may be enclosed in double quotes (the quotes are dropped, commas inside stay), and blanks and
// tabs around an unquoted item are dropped. Throws 62 when no item is left.
std::string InputItem(int channel);
// One whole line without its line end. Throws 62 at the end of the file.
std::string LineInput(int channel);
// True when nothing but the end of the file is left.
bool AtEndOfFile(int channel);

// Positions, 1-based: the next byte read or written is at position.
void SeekChannel(int channel, std::int64_t position);
std::int64_t ChannelPosition(int channel);
std::int64_t ChannelLength(int channel);

// Text output: PrintLine adds CR LF.
void PrintText(int channel, std::string_view text);
inline void PrintLine(int channel, std::string_view text);
// The same for a line that begins with that many blanks before the text.
inline void PrintLine(int channel, std::size_t blanks, std::string_view text);
// The room at the end of the channel's pending text for a line of up to count bytes, its line
// end included, when the channel is open for text output and the pending text has that room
// without being filled: the line is put there and handed over by EndLineInRoom, as PrintLine
// would add it. Null otherwise: the line goes by PrintLine.
inline char* LineRoom(int channel, std::size_t count);
// Hands over the line of count bytes (at most those asked for) put in the room LineRoom gave.
inline void EndLineInRoom(int channel, std::size_t count);
// count lines of the same text, each as PrintLine writes it. count goes down as each line is
// written, so after a failed write it holds the lines still to write, the failed one included.
void PrintLines(int channel, std::string_view text, std::int64_t& count);

// Binary access at 1-based positions. ReadBytes throws 62 when the file ends before count bytes.
std::string ReadBytes(int channel, std::int64_t position, std::size_t count);
// The scratch.size() bytes at position, read into scratch or seen where the channel already holds
// them in memory. The view is valid until the next call on any channel.
inline std::string_view ReadBytesView(int channel, std::int64_t position, std::span<char> scratch);
void WriteBytes(int channel, std::int64_t position, std::string_view bytes);
// Reads and writes at the current position.
std::string ReadBytesHere(int channel, std::size_t count);
void WriteBytesHere(int channel, std::string_view bytes);
// Writes what the channel has pending or holds back.
void FlushChannel(int channel);
// Cuts the binary channel's file to its first length bytes (at most its length; 63 otherwise).
void CutChannel(int channel, std::int64_t length);

// The bytes handed to the channels for writing since the program started: two readings tell
// whether a run wrote anything between them.
std::uint64_t ChannelBytesWritten();

namespace channel_reads {

// Unit of the binary channels' read cache: large enough that reading a dataset record by record
// costs few system calls, small enough that a miss in a random walk copies little.
constexpr std::size_t kBlockSize = 32 * 1024;
constexpr std::size_t kCacheBlocks = 128;  // up to 4 MB of a file in memory

// A block of a binary channel's file in memory; the blocks are direct-mapped by block number.
struct Block {
    std::int64_t start = -1;  // file offset of bytes[0]; -1 when the slot holds nothing
    std::size_t size = 0;     // bytes held: less than a block only at the end of the file
    // The bytes from dirtyFrom to dirtyTo were written in memory and not yet to the file.
    std::size_t dirtyFrom = 0;
    std::size_t dirtyTo = 0;
    char* bytes = nullptr;  // kBlockSize bytes of room, owned by the file, once the slot is used
    bool Dirty() const { return dirtyTo > dirtyFrom; }
    std::int64_t DirtyStart() const { return start + static_cast<std::int64_t>(dirtyFrom); }
    std::size_t DirtySize() const { return dirtyTo - dirtyFrom; }
};

// The blocks in memory of each channel open in a binary mode (null while it has none or is not
// so open), and its offset of the next byte, so that a read one block holds is served inline.
struct HeldBlocks {
    const Block* blocks = nullptr;
    std::int64_t* next = nullptr;
};
extern HeldBlocks heldBlocks[kLastChannel + 1];

// Every read that no block in memory holds, with every check and error of the channel.
std::string_view ReadBytesViewThrough(int channel, std::int64_t position, std::span<char> scratch);

}  // namespace channel_reads

namespace channel_lines {

// Text written to an output channel and not yet to its file: it goes out when it reaches
// kTextBufferSize bytes.
constexpr std::size_t kTextBufferSize = 64 * 1024;
struct Pending {
    std::unique_ptr<char[]> bytes;
    std::size_t size = 0;
    std::size_t room = 0;
};
// The pending text of each channel open for text output (null for any other), so that a line
// that fits in its room and does not fill it is added inline.
extern Pending* pending[kLastChannel + 1];
// Every byte handed to a channel for writing.
extern std::uint64_t bytesWritten;

// Puts that many blanks, then the text, then CR LF when lineEnd, at at.
inline void PutText(char* at, std::size_t blanks, std::string_view text, bool lineEnd) {
    if (blanks > 0) std::memset(at, ' ', blanks);
    at += blanks;
    if (!text.empty()) std::memcpy(at, text.data(), text.size());
    at += text.size();
    if (lineEnd) {
        at[0] = '\r';
        at[1] = '\n';
    }
}

// Every line that cannot be added inline, with every check and error of the channel.
void PrintLineThrough(int channel, std::size_t blanks, std::string_view text);

}  // namespace channel_lines

inline char* LineRoom(int channel, std::size_t count) {
    if (channel >= kFirstChannel && channel <= kLastChannel) [[likely]] {
        if (channel_lines::Pending* const to = channel_lines::pending[channel]) [[likely]] {
            if (count <= to->room - to->size && to->size + count < channel_lines::kTextBufferSize)
                [[likely]]
                return to->bytes.get() + to->size;
        }
    }
    return nullptr;
}

inline void EndLineInRoom(int channel, std::size_t count) {
    channel_lines::pending[channel]->size += count;
    channel_lines::bytesWritten += count;
}

inline void PrintLine(int channel, std::size_t blanks, std::string_view text) {
    const std::size_t count = blanks + text.size() + 2;
    if (char* const at = LineRoom(channel, count)) [[likely]] {
        channel_lines::PutText(at, blanks, text, true);
        EndLineInRoom(channel, count);
        return;
    }
    channel_lines::PrintLineThrough(channel, blanks, text);
}

inline void PrintLine(int channel, std::string_view text) {
    PrintLine(channel, 0, text);
}

inline std::string_view ReadBytesView(int channel, std::int64_t position, std::span<char> scratch) {
    if (channel >= kFirstChannel && channel <= kLastChannel && position >= 1) [[likely]] {
        const channel_reads::HeldBlocks& held = channel_reads::heldBlocks[channel];
        if (held.blocks != nullptr) [[likely]] {
            const auto offset = static_cast<std::uint64_t>(position - 1);
            const std::size_t from = offset % channel_reads::kBlockSize;
            const channel_reads::Block& block =
                held.blocks[(offset / channel_reads::kBlockSize) % channel_reads::kCacheBlocks];
            if (block.start == static_cast<std::int64_t>(offset - from) &&
                scratch.size() <= block.size && from <= block.size - scratch.size()) [[likely]] {
                *held.next = position - 1 + static_cast<std::int64_t>(scratch.size());
                return {block.bytes + from, scratch.size()};
            }
        }
    }
    return channel_reads::ReadBytesViewThrough(channel, position, scratch);
}

}  // namespace jqv
