#include "platform/Channels.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/DosPath.h"
#include "platform/RunTimeError.h"

namespace jqv {

namespace fs = std::filesystem;

namespace {

constexpr int kEnd = -1;
using channel_reads::kBlockSize;
using channel_reads::kCacheBlocks;
constexpr std::size_t kReadAheadBlocks = 8;
using channel_lines::kTextBufferSize;  // also the window of text input channels
// Far beyond any file, and small enough that offsets plus counts cannot overflow.
constexpr std::int64_t kLastPosition = std::int64_t{1} << 56;
// Reads larger than this are checked against the file's length before memory is taken for them.
constexpr std::size_t kLargeRead = 64 * 1024;
// Room taken on the disk ahead of the end of a file whose writes are held in memory, so that a
// full disk is reported by the write that needs the room, not later when the bytes go out.
constexpr std::int64_t kReserveAhead = 1024 * 1024;

int WriteErrorNumber(int error) {
    return (error == ENOSPC || error == EFBIG || error == EDQUOT) ? err::kDiskFull
                                                                  : err::kDeviceIoError;
}

// An open host file read and written at byte offsets. Small reads are served from blocks of the
// file kept in memory (up to kCacheBlocks of them), so records read one after the other, or again,
// cost no system call. Writes go straight to the file and drop the blocks they touch, unless the
// file holds its writes back: then they change the blocks in memory, which go to the file when
// their slot is needed for another block, at Flush and at the close. Room on the disk for bytes
// held past the file's end is taken before the write returns.
class HostFile {
    using Block = channel_reads::Block;

public:
    HostFile(int fd, bool writable) : fd_(fd), writable_(writable) {
        struct stat info {};
        if (fstat(fd_, &info) == 0) {
            device_ = info.st_dev;
            inode_ = info.st_ino;
            folder_ = S_ISDIR(info.st_mode);
            knownEnd_ = static_cast<std::int64_t>(info.st_size);
        }
    }
    // A file never closed (the program ends) still gets what it holds, as far as it can.
    ~HostFile() {
        StopShowingBlocks();
        if (fd_ < 0) return;
        try {
            Flush();
        } catch (const RunTimeError&) {
        }
        ::close(fd_);
    }
    HostFile(const HostFile&) = delete;
    void StopShowingBlocks() {
        if (held_ != nullptr) *held_ = {};
        held_ = nullptr;
    }
    HostFile& operator=(const HostFile&) = delete;

    bool Writable() const { return writable_; }
    bool IsFolder() const { return folder_; }
    bool SameFileAs(const HostFile& other) const {
        return device_ == other.device_ && inode_ == other.inode_;
    }

    // From now on writes are held in memory (a file open for writing only).
    void HoldWrites() {
        if (!writable_ || holdWrites_) return;
        struct stat info {};
        if (fstat(fd_, &info) != 0) return;
        onDisk_ = reserved_ = static_cast<std::int64_t>(info.st_size);
        holdWrites_ = true;
    }
    bool HoldsWrites() const { return dirtyEnd_ > 0; }

    // The count bytes at offset where they lie in memory, when one block already holds them all.
    const char* HeldAt(std::int64_t offset, std::size_t count) const {
        if (cache_.empty()) return nullptr;
        const std::int64_t number = offset / kBlockBytes;
        const Block& block = Slot(number);
        const auto from = static_cast<std::size_t>(offset - number * kBlockBytes);
        if (block.start != number * kBlockBytes || from + count > block.size) return nullptr;
        return block.bytes + from;
    }

    // From now on the blocks in memory are shown in held, with next the channel's offset of the
    // next byte, until the close.
    void ShowBlocksIn(channel_reads::HeldBlocks& held, std::int64_t* next) {
        held_ = &held;
        *held_ = {cache_.empty() ? nullptr : cache_.data(), next};
    }

    // Reads up to count bytes at offset; fewer only at the end of the file.
    std::size_t ReadAt(std::int64_t offset, char* out, std::size_t count) {
        if (count >= kBlockSize) {
            Flush();
            return ReadDirect(offset, out, count);
        }
        if (const char* held = HeldAt(offset, count)) {
            std::memcpy(out, held, count);
            return count;
        }
        std::size_t done = ReadThroughBlocks(offset, out, count);
        // Past the end on the disk, bytes held back may still follow (a gap before them reads as
        // zeros once they are written).
        if (done < count && HoldsWrites()) {
            Flush();
            done = ReadThroughBlocks(offset, out, count);
        }
        return done;
    }

    // Changes a write in memory when the file holds its writes, its room on the disk is taken
    // and one block in memory holds its place, starting at or before the block's end: the bytes
    // go into the block and are marked for writing, as HoldBack does. False when the write needs
    // WriteAt.
    bool HoldInBlock(std::int64_t offset, std::string_view bytes) {
        if (!holdWrites_ || bytes.empty() || cache_.empty() ||
            offset + static_cast<std::int64_t>(bytes.size()) > reserved_)
            return false;
        // Offsets are never negative, so the block and the place in it come by shifts and masks.
        const auto at = static_cast<std::uint64_t>(offset);
        Block& block = cache_[(at / kBlockSize) % kCacheBlocks];
        const std::size_t from = at % kBlockSize;
        if (block.start != static_cast<std::int64_t>(at - from) || from > block.size ||
            bytes.size() > kBlockSize - from)
            return false;
        std::memcpy(block.bytes + from, bytes.data(), bytes.size());
        const std::size_t to = from + bytes.size();
        block.size = std::max(block.size, to);
        block.dirtyFrom = block.Dirty() ? std::min(block.dirtyFrom, from) : from;
        block.dirtyTo = std::max(block.dirtyTo, to);
        dirtyEnd_ = std::max(dirtyEnd_, block.start + static_cast<std::int64_t>(block.size));
        return true;
    }

    // Writes the bytes at offset; held in memory when the file holds its writes and mayHold.
    void WriteAt(std::int64_t offset, std::string_view bytes, bool mayHold = true) {
        if (mayHold && holdWrites_ && Reserve(offset + static_cast<std::int64_t>(bytes.size()))) {
            HoldBack(offset, bytes);
            return;
        }
        Forget(offset, bytes.size());
        WriteOut(offset, bytes.data(), bytes.size());
    }

    // Writes every block held back, in runs of adjacent blocks. A failure leaves the blocks not
    // yet written held, and throws.
    void Flush() {
        if (!HoldsWrites()) return;
        std::vector<Block*> dirty;
        for (Block& block : cache_)
            if (block.Dirty()) dirty.push_back(&block);
        std::sort(dirty.begin(), dirty.end(),
                  [](const Block* a, const Block* b) { return a->start < b->start; });
        std::size_t first = 0;
        while (first < dirty.size()) {
            std::size_t end = first + 1;
            while (end < dirty.size() && end - first < kFlushRun &&
                   dirty[end - 1]->dirtyTo == kBlockSize && dirty[end]->dirtyFrom == 0 &&
                   dirty[end]->start == dirty[end - 1]->start + kBlockBytes)
                ++end;
            WriteRun(std::span<Block*>(dirty).subspan(first, end - first));
            first = end;
        }
        dirtyEnd_ = 0;
    }

private:
    std::size_t ReadThroughBlocks(std::int64_t offset, char* out, std::size_t count) {
        std::size_t done = 0;
        while (done < count) {
            const std::int64_t at = offset + static_cast<std::int64_t>(done);
            Block* block = &BlockHolding(at);
            // The block at the end of the file is kept, but the file may have grown since it was
            // read: read it again before taking its end for the end of the file.
            if (static_cast<std::size_t>(at - block->start) >= block->size &&
                block->size < kBlockSize)
                block = &ReadBlock(at / kBlockBytes);
            const auto from = static_cast<std::size_t>(at - block->start);
            const std::size_t take =
                from < block->size ? std::min(block->size - from, count - done) : 0;
            if (take == 0) break;
            std::memcpy(out + done, block->bytes + from, take);
            done += take;
        }
        return done;
    }

    void WriteOut(std::int64_t offset, const char* bytes, std::size_t count) {
        std::size_t done = 0;
        while (done < count) {
            const ssize_t n =
                ::pwrite(fd_, bytes + done, count - done, offset + static_cast<std::int64_t>(done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) throw RunTimeError(WriteErrorNumber(n < 0 ? errno : ENOSPC));
            done += static_cast<std::size_t>(n);
        }
        onDisk_ = std::max(onDisk_, offset + static_cast<std::int64_t>(count));
    }

    // Writes adjacent held blocks with one system call and marks them written.
    void WriteRun(std::span<Block*> run) {
        std::array<iovec, kFlushRun> parts{};
        std::size_t total = 0;
        for (std::size_t i = 0; i < run.size(); ++i) {
            parts[i] = {run[i]->bytes + run[i]->dirtyFrom, run[i]->DirtySize()};
            total += run[i]->DirtySize();
        }
        const std::int64_t start = run.front()->DirtyStart();
        ssize_t n = -1;
        do {
            n = ::pwritev(fd_, parts.data(), static_cast<int>(run.size()), start);
        } while (n < 0 && errno == EINTR);
        if (n <= 0) throw RunTimeError(WriteErrorNumber(n < 0 ? errno : ENOSPC));
        // After a short write the rest goes block by block, where the error shows.
        const auto done = static_cast<std::size_t>(n);
        for (Block* block : run) {
            const auto before = static_cast<std::size_t>(block->DirtyStart() - start);
            const std::size_t skip =
                done > before ? std::min(done - before, block->DirtySize()) : 0;
            if (skip < block->DirtySize())
                WriteOut(block->DirtyStart() + static_cast<std::int64_t>(skip),
                         block->bytes + block->dirtyFrom + skip, block->DirtySize() - skip);
            block->dirtyFrom = block->dirtyTo = 0;
        }
        onDisk_ = std::max(onDisk_, start + static_cast<std::int64_t>(total));
    }

    // Writes one held block out before its slot takes another block.
    void WriteBack(Block& block) {
        if (!block.Dirty()) return;
        WriteOut(block.DirtyStart(), block.bytes + block.dirtyFrom, block.DirtySize());
        block.dirtyFrom = block.dirtyTo = 0;
    }

    // Takes room on the disk up to end before bytes up to there are held. A full disk throws as
    // a failed write does; a file system without the call writes through from now on.
    bool Reserve(std::int64_t end) {
        if (end <= reserved_) return true;
        // Room well ahead first; when the disk has less, just the room this write needs.
        std::int64_t upTo = std::max(end, reserved_ + kReserveAhead);
        int result = ::fallocate(fd_, FALLOC_FL_KEEP_SIZE, reserved_, upTo - reserved_);
        if (result != 0 && errno != EOPNOTSUPP && errno != ENOSYS) {
            upTo = end;
            result = ::fallocate(fd_, FALLOC_FL_KEEP_SIZE, reserved_, upTo - reserved_);
        }
        if (result == 0) {
            reserved_ = upTo;
            return true;
        }
        const int error = errno;
        if (error == ENOSPC || error == EDQUOT || error == EFBIG)
            throw RunTimeError(WriteErrorNumber(error));
        Flush();
        holdWrites_ = false;
        return false;
    }

    // Puts the bytes into the blocks that hold their place, reading a block from the file first
    // where it has bytes there.
    void HoldBack(std::int64_t offset, std::string_view bytes) {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const std::int64_t at = offset + static_cast<std::int64_t>(done);
            Block& block = BlockForWrite(at / kBlockBytes);
            const auto from = static_cast<std::size_t>(at - block.start);
            const std::size_t take = std::min(kBlockSize - from, bytes.size() - done);
            // A block ends early only at the end of the file: a gap up to the write reads as
            // zeros, and stays a gap in the file.
            if (from > block.size) std::memset(block.bytes + block.size, 0, from - block.size);
            std::memcpy(block.bytes + from, bytes.data() + done, take);
            block.size = std::max(block.size, from + take);
            // Only bytes written go to the file, so bytes around them are never written again.
            block.dirtyFrom = block.Dirty() ? std::min(block.dirtyFrom, from) : from;
            block.dirtyTo = std::max(block.dirtyTo, from + take);
            dirtyEnd_ = std::max(dirtyEnd_, block.start + static_cast<std::int64_t>(block.size));
            done += take;
        }
    }

    Block& BlockForWrite(std::int64_t number) {
        Block& block = Slot(number);
        if (block.start == number * kBlockBytes) return block;
        // A block wholly past the end on the disk starts empty; any other is read first.
        if (number * kBlockBytes < onDisk_) return ReadBlock(number);
        WriteBack(block);
        if (block.bytes == nullptr) block.bytes = NewRooms(1);
        block.start = number * kBlockBytes;
        block.size = 0;
        return block;
    }

public:
    // Drops the blocks in memory that a write of count bytes at offset changes.
    void Forget(std::int64_t offset, std::size_t count) {
        if (cache_.empty() || count == 0) return;
        const std::int64_t first = offset / kBlockBytes;
        const std::int64_t last = (offset + static_cast<std::int64_t>(count) - 1) / kBlockBytes;
        if (last - first >= kCacheBlocksSigned) {
            for (Block& block : cache_)
                block.start = -1;
            return;
        }
        for (std::int64_t n = first; n <= last; ++n) {
            Block& block = Slot(n);
            if (block.start == n * kBlockBytes) block.start = -1;
        }
    }

    // Cuts the file to length bytes: what is held goes out first, and the blocks in memory are
    // forgotten, as the room taken past the new end is given back by the cut.
    void CutTo(std::int64_t length) {
        Flush();
        for (Block& block : cache_)
            block.start = -1;
        if (::ftruncate(fd_, length) != 0) throw RunTimeError(WriteErrorNumber(errno));
        onDisk_ = std::min(onDisk_, length);
        reserved_ = std::min(reserved_, length);
    }

    std::int64_t Length() const {
        struct stat info {};
        if (fstat(fd_, &info) != 0) throw RunTimeError(err::kDeviceIoError);
        return std::max(static_cast<std::int64_t>(info.st_size), dirtyEnd_);
    }

    // Closes the file; false when the system reports a failure. Room taken past the end and
    // not used is given back.
    bool Close() {
        StopShowingBlocks();
        const int fd = fd_;
        fd_ = -1;
        bool trimmed = true;
        if (holdWrites_ && !HoldsWrites() && reserved_ > onDisk_) {
            struct stat info {};
            trimmed = fstat(fd, &info) == 0 && ::ftruncate(fd, info.st_size) == 0;
        }
        return ::close(fd) == 0 && trimmed;
    }

private:
    static constexpr std::size_t kFlushRun = 64;  // blocks written with one system call

    static constexpr auto kBlockBytes = static_cast<std::int64_t>(kBlockSize);
    static constexpr auto kCacheBlocksSigned = static_cast<std::int64_t>(kCacheBlocks);

    const Block& Slot(std::int64_t blockNumber) const {
        return cache_[static_cast<std::size_t>(blockNumber % kCacheBlocksSigned)];
    }
    Block& Slot(std::int64_t blockNumber) {
        if (cache_.empty()) {
            cache_.resize(kCacheBlocks);
            if (held_ != nullptr) held_->blocks = cache_.data();
        }
        return cache_[static_cast<std::size_t>(blockNumber % kCacheBlocksSigned)];
    }

    // The block that holds offset at, read from the file when it is not in memory.
    Block& BlockHolding(std::int64_t at) {
        const std::int64_t number = at / kBlockBytes;
        Block& block = Slot(number);
        if (block.start == number * kBlockBytes) return block;
        return ReadBlock(number);
    }

    // Reads block number from the file. A file read block after block (a dataset read record by
    // record) is read ahead in runs of up to kReadAheadBlocks with one system call.
    Block& ReadBlock(std::int64_t number) {
        run_ = number == lastRead_ + 1 ? std::min(run_ * 2, kReadAheadBlocks) : 1;
        // A run reads ahead no further than the end of the file as far as it is known, so no room
        // is taken for blocks past it; a file grown since is read on in later runs.
        const std::int64_t end = std::max({knownEnd_, onDisk_, dirtyEnd_});
        const std::int64_t blocksToEnd = (end + kBlockBytes - 1) / kBlockBytes - number;
        run_ = std::clamp<std::size_t>(
            static_cast<std::size_t>(std::max<std::int64_t>(blocksToEnd, 1)), 1, run_);
        lastRead_ = number + static_cast<std::int64_t>(run_) - 1;
        // Blocks held back go to the file before their slots take other blocks.
        for (std::size_t i = 0; i < run_; ++i)
            WriteBack(Slot(number + static_cast<std::int64_t>(i)));
        // The slots of the run without room yet share one new piece of memory.
        std::size_t withoutRoom = 0;
        for (std::size_t i = 0; i < run_; ++i)
            if (Slot(number + static_cast<std::int64_t>(i)).bytes == nullptr) ++withoutRoom;
        char* room = withoutRoom > 0 ? NewRooms(withoutRoom) : nullptr;
        std::array<iovec, kReadAheadBlocks> parts{};
        for (std::size_t i = 0; i < run_; ++i) {
            Block& block = Slot(number + static_cast<std::int64_t>(i));
            block.start = -1;
            if (block.bytes == nullptr) {
                block.bytes = room;
                room += kBlockSize;
            }
            parts[i] = {block.bytes, kBlockSize};
        }
        ssize_t got = -1;
        do {
            got = ::preadv(fd_, parts.data(), static_cast<int>(run_), number * kBlockBytes);
        } while (got < 0 && errno == EINTR);
        if (got < 0) throw RunTimeError(err::kDeviceIoError);
        knownEnd_ = std::max(knownEnd_, number * kBlockBytes + got);
        // A short read leaves a block that ends early; it is read again when a read needs more
        // of it, like the block at the end of the file.
        auto left = static_cast<std::size_t>(got);
        for (std::size_t i = 0; i < run_ && left > 0; ++i) {
            Block& block = Slot(number + static_cast<std::int64_t>(i));
            block.size = std::min(left, kBlockSize);
            block.start = (number + static_cast<std::int64_t>(i)) * kBlockBytes;
            left -= block.size;
        }
        Block& first = Slot(number);
        if (first.start < 0) {
            first.size = 0;
            first.start = number * kBlockBytes;
        }
        return first;
    }

    // Room for count blocks, kept until the file closes. Pages the process never had are put in
    // place by one call before a read or write fills them, which costs the system less than a
    // fault at each page as it first touches it; room taken again from memory freed before is
    // used as it is.
    char* NewRooms(std::size_t count) {
        const std::size_t size = count * kBlockSize;
        char* room = rooms_.emplace_back(std::make_unique_for_overwrite<char[]>(size)).get();
#if defined(MADV_POPULATE_WRITE)
        const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
        const auto from = (reinterpret_cast<std::uintptr_t>(room) + page - 1) / page * page;
        const auto to = (reinterpret_cast<std::uintptr_t>(room) + size) / page * page;
        unsigned char resident = 1;
        if (to > from && ::mincore(reinterpret_cast<void*>(from), page, &resident) == 0 &&
            (resident & 1) == 0)
            ::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
#endif
        return room;
    }

    std::size_t ReadDirect(std::int64_t offset, char* out, std::size_t count) {
        std::size_t done = 0;
        while (done < count) {
            const ssize_t n =
                ::pread(fd_, out + done, count - done, offset + static_cast<std::int64_t>(done));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) throw RunTimeError(err::kDeviceIoError);
            if (n == 0) break;
            done += static_cast<std::size_t>(n);
        }
        return done;
    }

    int fd_;
    bool writable_;
    bool holdWrites_ = false;
    std::int64_t onDisk_ = 0;    // the file's length on the disk, while writes are held
    std::int64_t reserved_ = 0;  // room on the disk taken up to here
    std::int64_t dirtyEnd_ = 0;  // the end of the last block held back; 0 when none is
    dev_t device_ = 0;
    ino_t inode_ = 0;
    bool folder_ = false;       // what was opened is a folder
    std::vector<Block> cache_;  // direct-mapped by block number, made at the first small read
    std::vector<std::unique_ptr<char[]>> rooms_;  // the memory of the blocks
    std::int64_t knownEnd_ = 0;   // the file's length at the open, or as far as it was read since
    std::int64_t lastRead_ = -2;  // the last block of the last run read from the file
    std::size_t run_ = 1;         // blocks in that run
    channel_reads::HeldBlocks* held_ = nullptr;  // where the blocks are shown
};

// Sequential reading of a text file through a window of it held in memory.
class TextReader {
public:
    // The window is filled before it is read, so it is taken without clearing it.
    explicit TextReader(HostFile& file)
        : file_(file), buffer_(std::make_unique_for_overwrite<char[]>(kTextBufferSize)) {}

    // The next byte (0-255) without taking it, or kEnd.
    int Peek() {
        if (next_ == end_ && !Fill()) return kEnd;
        return static_cast<unsigned char>(buffer_[next_]);
    }
    void Take() { ++next_; }

    // Appends bytes to out up to (not including) the first one for which stop is true.
    template <typename Stop>
    void AppendUntil(std::string& out, Stop stop) {
        while (Peek() != kEnd) {
            const char* from = buffer_.get() + next_;
            const char* to = buffer_.get() + end_;
            const char* at = std::find_if(from, to, stop);
            out.append(from, at);
            next_ += static_cast<std::size_t>(at - from);
            if (at != to) return;
        }
    }

    void SkipBlanks() {
        for (int c = Peek(); c == ' ' || c == '\t'; c = Peek())
            Take();
    }
    bool AtLineEnd() {
        const int c = Peek();
        return c == '\r' || c == '\n';
    }
    // Takes one line end: CR LF, LF or a lone CR.
    void SkipLineEnd() {
        const int c = Peek();
        if (c == '\n') {
            Take();
        } else if (c == '\r') {
            Take();
            if (Peek() == '\n') Take();
        }
    }

    std::int64_t Offset() const { return start_ + static_cast<std::int64_t>(next_); }
    void SeekTo(std::int64_t offset) {
        if (offset >= start_ && offset <= start_ + static_cast<std::int64_t>(end_)) {
            next_ = static_cast<std::size_t>(offset - start_);
            return;
        }
        start_ = offset;
        next_ = end_ = 0;
    }

private:
    bool Fill() {
        start_ += static_cast<std::int64_t>(end_);
        next_ = 0;
        end_ = file_.ReadAt(start_, buffer_.get(), kTextBufferSize);
        return end_ > 0;
    }

    HostFile& file_;
    std::unique_ptr<char[]> buffer_;
    std::int64_t start_ = 0;  // file offset of buffer_[0]
    std::size_t next_ = 0;
    std::size_t end_ = 0;
};

// Text written to an output channel and not yet to its file. The room is taken at the first
// write, twice the size at which the text goes out, so that a line that passes that size still
// fits; only a longer line makes it grow.
class PendingText {
public:
    bool empty() const { return text_.size == 0; }
    std::size_t size() const { return text_.size; }
    std::string_view View() const { return {text_.bytes.get(), text_.size}; }
    void clear() { text_.size = 0; }
    // What the inline line writes add to.
    channel_lines::Pending& Shown() { return text_; }

    // Appends that many blanks, then the text, then CR LF when lineEnd.
    void Append(std::size_t blanks, std::string_view text, bool lineEnd) {
        const std::size_t count = blanks + text.size() + (lineEnd ? 2 : 0);
        if (count > text_.room - text_.size) [[unlikely]]
            Grow(text_.size + count);
        channel_lines::PutText(text_.bytes.get() + text_.size, blanks, text, lineEnd);
        text_.size += count;
    }

private:
    [[gnu::noinline]] void Grow(std::size_t needed) {
        const std::size_t room = std::max(needed, std::max(2 * text_.room, 2 * kTextBufferSize));
        auto bytes = std::make_unique_for_overwrite<char[]>(room);
        if (text_.size > 0) std::memcpy(bytes.get(), text_.bytes.get(), text_.size);
        text_.bytes = std::move(bytes);
        text_.room = room;
    }

    channel_lines::Pending text_;
};

struct Channel {
    Channel(OpenMode m, fs::path path, int fd, bool writable)
        : mode(m), hostPath(std::move(path)), file(fd, writable) {}

    OpenMode mode;
    fs::path hostPath;
    HostFile file;
    // The number of this opening, never 0.
    std::uint64_t opening = 0;
    // Another open channel has the same file: each write then goes straight to it.
    bool shared = false;
    // Binary and output channels: offset of the next byte (output: of the first pending one).
    std::int64_t offset = 0;
    // Output channels: text not yet written.
    PendingText pending;
    // Input channels.
    std::unique_ptr<TextReader> reader;
    bool afterComma = false;  // the last item ended at a comma
};

// Made before the program starts, as it takes no code to make, so that the lookups that every
// read and write makes need not ask whether it was made.
constinit std::array<std::unique_ptr<Channel>, kLastChannel + 1> channelTable;

std::array<std::unique_ptr<Channel>, kLastChannel + 1>& Table() {
    return channelTable;
}

// Kept out of line, so the lookups that every read and write makes stay small enough to be
// inlined.
[[noreturn]] __attribute__((noinline, cold)) void Fail(int number) {
    throw RunTimeError(number);
}

[[gnu::always_inline]] inline std::unique_ptr<Channel>& Slot(int channel) {
    if (channel < kFirstChannel || channel > kLastChannel) [[unlikely]]
        Fail(err::kBadFileNameOrNumber);
    return Table()[static_cast<std::size_t>(channel)];
}

[[gnu::always_inline]] inline Channel& Open(int channel) {
    Channel* const open = Slot(channel).get();
    if (open == nullptr) [[unlikely]]
        Fail(err::kBadFileNameOrNumber);
    return *open;
}

bool IsTextOutput(OpenMode mode) {
    return mode == OpenMode::Output || mode == OpenMode::Append;
}
bool IsBinary(OpenMode mode) {
    return mode == OpenMode::Binary || mode == OpenMode::BinaryRead || mode == OpenMode::BinaryNew;
}

[[gnu::always_inline]] inline Channel& TextInputChannel(int channel) {
    Channel& c = Open(channel);
    if (c.mode != OpenMode::Input) [[unlikely]]
        Fail(err::kBadFileMode);
    return c;
}

[[gnu::always_inline]] inline Channel& TextOutputChannel(int channel) {
    Channel& c = Open(channel);
    if (!IsTextOutput(c.mode)) [[unlikely]]
        Fail(err::kBadFileMode);
    return c;
}

[[gnu::always_inline]] inline Channel& BinaryChannel(int channel) {
    Channel& c = Open(channel);
    if (!IsBinary(c.mode)) [[unlikely]]
        Fail(err::kBadFileMode);
    return c;
}

[[gnu::always_inline]] inline Channel& WritableBinaryChannel(int channel) {
    Channel& c = BinaryChannel(channel);
    if (!c.file.Writable()) [[unlikely]]
        Fail(err::kPathFileAccessError);
    return c;
}

[[gnu::always_inline]] inline std::int64_t Offset(std::int64_t position) {
    if (position < 1 || position > kLastPosition) [[unlikely]]
        Fail(err::kBadRecordNumber);
    return position - 1;
}

// The error number for a failed open.
int OpenErrorNumber(int error, const fs::path& path, OpenMode mode) {
    switch (error) {
        case ENOENT: {
            std::error_code ec;
            const fs::path folder = path.parent_path();
            if (!folder.empty() && !fs::is_directory(folder, ec)) return err::kPathNotFound;
            return (mode == OpenMode::Input || mode == OpenMode::BinaryRead) ? err::kFileNotFound
                                                                             : err::kPathNotFound;
        }
        case ENOTDIR:
            return err::kPathNotFound;
        case EEXIST:
            return err::kFileAlreadyExists;
        case EMFILE:
        case ENFILE:
            return err::kTooManyFiles;
        case ENAMETOOLONG:
            return err::kBadFileName;
        default:
            return err::kPathFileAccessError;
    }
}

bool AccessDenied(int error) {
    return error == EACCES || error == EPERM || error == EROFS;
}

int OpenFlags(OpenMode mode) {
    switch (mode) {
        case OpenMode::Input:
        case OpenMode::BinaryRead:
            return O_RDONLY;
        case OpenMode::Output:
            return O_WRONLY | O_CREAT | O_TRUNC;
        case OpenMode::Append:
            return O_WRONLY | O_CREAT;
        case OpenMode::Binary:
            return O_RDWR | O_CREAT;
        case OpenMode::BinaryNew:
            return O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW;
    }
    return O_RDONLY;
}

// Opens the host file the way the mode asks into channel; the error number when the file cannot
// be opened, else 0. A binary file that may only be read is opened for reading; writing to it
// then fails with 75.
// A folder is never opened (75), whatever the mode. It is told apart after the open: a failed
// open asks whether the path is a folder, an open that succeeds looks at what it opened.
int OpenHostFile(const fs::path& path, OpenMode mode, std::unique_ptr<Channel>& channel) {
    int flags = OpenFlags(mode);
    int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    if (fd < 0 && mode == OpenMode::Binary && AccessDenied(errno)) {
        flags = O_RDONLY;
        fd = ::open(path.c_str(), flags | O_CLOEXEC);
    }
    if (fd < 0) {
        const int error = errno;
        std::error_code ec;
        if (fs::is_directory(path, ec)) return err::kPathFileAccessError;
        return OpenErrorNumber(error, path, mode);
    }
    auto opened = std::make_unique<Channel>(mode, path, fd, (flags & O_ACCMODE) != O_RDONLY);
    if (opened->file.IsFolder()) return err::kPathFileAccessError;
    if (mode == OpenMode::Input) opened->reader = std::make_unique<TextReader>(opened->file);
    if (mode == OpenMode::Append) opened->offset = opened->file.Length();
    channel = std::move(opened);
    return 0;
}

// Writes the pending text. The bytes are gone afterwards even when the write fails (the error
// is the caller's to report); the buffer keeps its room for the text that follows.
[[gnu::noinline]] void FlushPending(Channel& c) {
    if (c.pending.empty()) return;
    try {
        c.file.WriteAt(c.offset, c.pending.View());
    } catch (const RunTimeError&) {
        c.pending.clear();
        throw;
    }
    c.offset += static_cast<std::int64_t>(c.pending.size());
    c.pending.clear();
}

std::int64_t CurrentLength(Channel& c) {
    FlushPending(c);
    return c.file.Length();
}

// Writes the bytes that the other channels on the same file hold back, then drops the blocks
// that a write of count bytes at offset changes from their memory; true when there was another.
bool DropOtherBlocks(const Channel& writer, std::int64_t offset, std::size_t count) {
    bool shared = false;
    for (const std::unique_ptr<Channel>& other : Table()) {
        if (other && other.get() != &writer && other->file.SameFileAs(writer.file)) {
            other->file.Flush();
            other->file.Forget(offset, count);
            shared = true;
        }
    }
    return shared;
}

// Every byte handed to a channel for writing, for ChannelBytesWritten.
std::uint64_t& BytesWritten() {
    return channel_lines::bytesWritten;
}

// Any write the block in memory cannot take: room taken on the disk, blocks read or written out,
// other channels' blocks dropped.
[[gnu::noinline]] void WriteBinaryThrough(Channel& c, std::int64_t offset, std::string_view bytes) {
    const bool shared = DropOtherBlocks(c, offset, bytes.size());
    if (shared) c.file.Flush();
    c.file.WriteAt(offset, bytes, !shared);
    c.offset = offset + static_cast<std::int64_t>(bytes.size());
}

// Marks each open channel whose file another open channel has too.
void MarkSharedFiles() {
    for (const std::unique_ptr<Channel>& c : Table()) {
        if (!c) continue;
        c->shared = false;
        for (const std::unique_ptr<Channel>& other : Table())
            if (other && other != c && other->file.SameFileAs(c->file)) c->shared = true;
    }
}

// While another channel has the same file open, a write goes straight to the file, so each
// channel reads what the other wrote. A write that a block in memory holds is changed there.
[[gnu::always_inline]] inline void WriteBinary(Channel& c, std::int64_t offset,
                                               std::string_view bytes) {
    BytesWritten() += bytes.size();
    if (!c.shared && c.file.HoldInBlock(offset, bytes)) [[likely]] {
        c.offset = offset + static_cast<std::int64_t>(bytes.size());
        return;
    }
    WriteBinaryThrough(c, offset, bytes);
}

// The text after that many blanks, and CR LF after it when lineEnd, as one piece.
[[gnu::always_inline]] inline void WriteText(Channel& c, std::string_view text,
                                             bool lineEnd = false, std::size_t blanks = 0) {
    BytesWritten() += blanks + text.size() + (lineEnd ? 2 : 0);
    c.pending.Append(blanks, text, lineEnd);
    if (c.pending.size() >= kTextBufferSize) [[unlikely]]
        FlushPending(c);
}

void ReadBinaryInto(Channel& c, std::int64_t offset, char* out, std::size_t count) {
    const std::size_t got = c.file.ReadAt(offset, out, count);
    c.offset = offset + static_cast<std::int64_t>(got);
    if (got != count) throw RunTimeError(err::kInputPastEndOfFile);
}

std::string ReadBinary(Channel& c, std::int64_t offset, std::size_t count) {
    if (count > kLargeRead) {
        const std::int64_t left = c.file.Length() - offset;
        if (left < 0 || count > static_cast<std::uint64_t>(left))
            throw RunTimeError(err::kInputPastEndOfFile);
    }
    // Bytes that one block in memory holds are copied from there, without clearing room first.
    if (count < kBlockSize) {
        if (const char* held = c.file.HeldAt(offset, count)) {
            c.offset = offset + static_cast<std::int64_t>(count);
            return std::string(held, count);
        }
    }
    std::string bytes(count, '\0');
    ReadBinaryInto(c, offset, bytes.data(), count);
    return bytes;
}

bool IsItemEnd(char c) {
    return c == ',' || c == '\r' || c == '\n';
}
bool IsQuotedEnd(char c) {
    return c == '"' || c == '\r' || c == '\n';
}
bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

void TrimTrailingBlanks(std::string& text) {
    std::size_t end = text.size();
    while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\t'))
        --end;
    text.resize(end);
}

}  // namespace

void OpenChannel(int channel, std::string_view dosPath, OpenMode mode) {
    if (const int error = TryOpenChannel(channel, dosPath, mode)) throw RunTimeError(error);
}

int TryOpenChannel(int channel, std::string_view dosPath, OpenMode mode) {
    std::unique_ptr<Channel>& slot = Slot(channel);
    if (slot) throw RunTimeError(err::kFileAlreadyOpen);
    std::unique_ptr<Channel> opened;
    if (const int error = OpenHostFile(HostPath(dosPath), mode, opened)) return error;
    // What another channel holds back of the same file goes to it before this one reads it.
    for (const std::unique_ptr<Channel>& other : Table()) {
        if (other && other->file.SameFileAs(opened->file)) other->file.Flush();
    }
    static std::uint64_t openings = 0;
    opened->opening = ++openings;
    if (IsTextOutput(mode))
        channel_lines::pending[static_cast<std::size_t>(channel)] = &opened->pending.Shown();
    if (IsBinary(mode))
        opened->file.ShowBlocksIn(channel_reads::heldBlocks[static_cast<std::size_t>(channel)],
                                  &opened->offset);
    slot = std::move(opened);
    MarkSharedFiles();
    return 0;
}

void HoldChannelWrites(int channel) {
    BinaryChannel(channel).file.HoldWrites();
}

void FlushHeldWrites() {
    for (const std::unique_ptr<Channel>& c : Table()) {
        if (c) c->file.Flush();
    }
}

void CloseChannel(int channel) {
    std::unique_ptr<Channel>& slot = Slot(channel);
    if (!slot) return;
    const std::unique_ptr<Channel> closing = std::move(slot);
    channel_lines::pending[static_cast<std::size_t>(channel)] = nullptr;
    MarkSharedFiles();
    int failure = 0;
    try {
        FlushPending(*closing);
        closing->file.Flush();
    } catch (const RunTimeError& e) {
        failure = e.Number();
    }
    // A failing close of a written file means its last bytes may not have been written.
    if (!closing->file.Close() && closing->file.Writable() && failure == 0)
        failure = err::kDeviceIoError;
    if (failure != 0) throw RunTimeError(failure);
}

void CloseAllChannels() {
    int failure = 0;
    for (int channel = kFirstChannel; channel <= kLastChannel; ++channel) {
        try {
            CloseChannel(channel);
        } catch (const RunTimeError& e) {
            if (failure == 0) failure = e.Number();
        }
    }
    if (failure != 0) throw RunTimeError(failure);
}

bool ChannelOpen(int channel) {
    if (channel < kFirstChannel || channel > kLastChannel) return false;
    return Table()[static_cast<std::size_t>(channel)] != nullptr;
}

std::uint64_t ChannelOpening(int channel) {
    if (channel < kFirstChannel || channel > kLastChannel) return 0;
    const Channel* open = Table()[static_cast<std::size_t>(channel)].get();
    return open != nullptr ? open->opening : 0;
}

int InputOpenError(int channel, std::string_view dosPath) {
    try {
        if (const int error = TryOpenChannel(channel, dosPath, OpenMode::Input)) return error;
        CloseChannel(channel);
        return 0;
    } catch (const RunTimeError& e) {
        return e.Number();
    }
}

std::string ChannelHostPath(int channel) {
    return Open(channel).hostPath.string();
}

std::string InputItem(int channel) {
    Channel& c = TextInputChannel(channel);
    TextReader& in = *c.reader;
    in.SkipBlanks();
    // A line end right after a comma only continues the list of items.
    if (c.afterComma && in.AtLineEnd()) {
        in.SkipLineEnd();
        in.SkipBlanks();
    }
    c.afterComma = false;
    if (in.Peek() == kEnd) throw RunTimeError(err::kInputPastEndOfFile);

    std::string item;
    if (in.Peek() == '"') {
        in.Take();
        in.AppendUntil(item, IsQuotedEnd);
        if (in.Peek() == '"') in.Take();
        in.SkipBlanks();
    } else {
        in.AppendUntil(item, IsItemEnd);
        TrimTrailingBlanks(item);
    }
    if (in.Peek() == ',') {
        in.Take();
        c.afterComma = true;
    } else {
        in.SkipLineEnd();
    }
    return item;
}

std::string LineInput(int channel) {
    Channel& c = TextInputChannel(channel);
    TextReader& in = *c.reader;
    c.afterComma = false;
    if (in.Peek() == kEnd) throw RunTimeError(err::kInputPastEndOfFile);
    std::string line;
    in.AppendUntil(line, IsLineEnd);
    in.SkipLineEnd();
    return line;
}

bool AtEndOfFile(int channel) {
    Channel& c = Open(channel);
    if (c.mode == OpenMode::Input) return c.reader->Peek() == kEnd;
    const std::int64_t length = CurrentLength(c);  // writes what is pending
    return c.offset >= length;
}

void SeekChannel(int channel, std::int64_t position) {
    Channel& c = Open(channel);
    const std::int64_t offset = Offset(position);
    if (c.mode == OpenMode::Input) {
        c.reader->SeekTo(offset);
        c.afterComma = false;
        return;
    }
    FlushPending(c);
    c.offset = offset;
}

std::int64_t ChannelPosition(int channel) {
    const Channel& c = Open(channel);
    if (c.mode == OpenMode::Input) return c.reader->Offset() + 1;
    return c.offset + static_cast<std::int64_t>(c.pending.size()) + 1;
}

std::int64_t ChannelLength(int channel) {
    return CurrentLength(Open(channel));
}

void PrintText(int channel, std::string_view text) {
    WriteText(TextOutputChannel(channel), text);
}

namespace channel_lines {

Pending* pending[kLastChannel + 1];
std::uint64_t bytesWritten = 0;

void PrintLineThrough(int channel, std::size_t blanks, std::string_view text) {
    Channel& c = TextOutputChannel(channel);
    WriteText(c, text, true, blanks);
}

}  // namespace channel_lines

void PrintLines(int channel, std::string_view text, std::int64_t& count) {
    Channel& c = TextOutputChannel(channel);
    for (; count > 0; --count)
        WriteText(c, text, true);
}

std::string ReadBytes(int channel, std::int64_t position, std::size_t count) {
    return ReadBinary(BinaryChannel(channel), Offset(position), count);
}

void WriteBytes(int channel, std::int64_t position, std::string_view bytes) {
    Channel& c = WritableBinaryChannel(channel);
    WriteBinary(c, Offset(position), bytes);
}

namespace channel_reads {

HeldBlocks heldBlocks[kLastChannel + 1];

std::string_view ReadBytesViewThrough(int channel, std::int64_t position, std::span<char> scratch) {
    Channel& c = BinaryChannel(channel);
    const std::int64_t offset = Offset(position);
    if (const char* held = c.file.HeldAt(offset, scratch.size())) {
        c.offset = offset + static_cast<std::int64_t>(scratch.size());
        return {held, scratch.size()};
    }
    ReadBinaryInto(c, offset, scratch.data(), scratch.size());
    return {scratch.data(), scratch.size()};
}

}  // namespace channel_reads

std::string ReadBytesHere(int channel, std::size_t count) {
    Channel& c = BinaryChannel(channel);
    return ReadBinary(c, c.offset, count);
}

void WriteBytesHere(int channel, std::string_view bytes) {
    Channel& c = WritableBinaryChannel(channel);
    WriteBinary(c, c.offset, bytes);
}

void CutChannel(int channel, std::int64_t length) {
    Channel& c = WritableBinaryChannel(channel);
    if (length < 0 || length > c.file.Length()) throw RunTimeError(err::kBadRecordNumber);
    for (const std::unique_ptr<Channel>& other : Table()) {
        if (other && other.get() != &c && other->file.SameFileAs(c.file)) {
            other->file.Flush();
            other->file.Forget(0, static_cast<std::size_t>(c.file.Length()));
        }
    }
    c.file.CutTo(length);
    c.offset = std::min(c.offset, length);
}

std::uint64_t ChannelBytesWritten() {
    return BytesWritten();
}

void FlushChannel(int channel) {
    Channel& c = Open(channel);
    FlushPending(c);
    c.file.Flush();
}

}  // namespace jqv
