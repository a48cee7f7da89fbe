#pragma once
// Little-endian field-by-field encoding and decoding of binary records. Every read is checked
// against the end of the buffer; reading past it throws RunTimeError 62 (input past end of file).

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace jqv {

// The 16-bit value stored low byte first at p, and back, without a bounds check: for codecs that
// check a record's or a list's length once.
inline std::uint16_t LoadU16(const char* p) {
    const auto lo = static_cast<std::uint8_t>(p[0]);
    const auto hi = static_cast<std::uint8_t>(p[1]);
    return static_cast<std::uint16_t>(lo | (hi << 8));
}
inline std::int16_t LoadI16(const char* p) {
    return static_cast<std::int16_t>(LoadU16(p));
}
inline void StoreI16(char* p, std::int16_t value) {
    const auto v = static_cast<std::uint16_t>(value);
    p[0] = static_cast<char>(v & 0xFF);
    p[1] = static_cast<char>(v >> 8);
}
// The same for 32-bit values and 64-bit doubles, low byte first.
inline std::uint32_t LoadU32(const char* p) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<std::uint8_t>(p[i]);
    return v;
}
inline std::int32_t LoadI32(const char* p) {
    return static_cast<std::int32_t>(LoadU32(p));
}
inline void StoreI32(char* p, std::int32_t value) {
    auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i, v >>= 8)
        p[i] = static_cast<char>(v & 0xFF);
}
inline double LoadF64(const char* p) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | static_cast<std::uint8_t>(p[i]);
    return std::bit_cast<double>(v);
}
inline void StoreF64(char* p, double value) {
    auto v = std::bit_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i, v >>= 8)
        p[i] = static_cast<char>(v & 0xFF);
}

class ByteReader {
public:
    explicit ByteReader(std::string_view bytes, std::size_t offset = 0)
        : bytes_(bytes), offset_(offset) {}

    std::uint8_t U8() {
        Need(1);
        return static_cast<std::uint8_t>(bytes_[offset_++]);
    }
    std::uint16_t U16() {
        Need(2);
        const std::uint16_t v = LoadU16(bytes_.data() + offset_);
        offset_ += 2;
        return v;
    }
    std::int16_t I16() { return static_cast<std::int16_t>(U16()); }
    std::int32_t I32() {
        Need(4);
        const std::int32_t v = LoadI32(bytes_.data() + offset_);
        offset_ += 4;
        return v;
    }
    double F64() {
        Need(8);
        const double v = LoadF64(bytes_.data() + offset_);
        offset_ += 8;
        return v;
    }
    // Exactly n bytes as they stand.
    std::string Text(std::size_t n);
    // The same written over to, in the room it already has.
    void TextInto(std::string& to, std::size_t n);
    // Exactly n bytes where they lie, for as long as the bytes read stay.
    std::string_view View(std::size_t n) {
        Need(n);
        const std::string_view out = bytes_.substr(offset_, n);
        offset_ += n;
        return out;
    }
    // A one-byte length followed by that many bytes.
    std::string CountedText();
    // The byte k places ahead, which must be there; the position stays.
    std::uint8_t PeekU8(std::size_t k) const {
        Need(k + 1);
        return static_cast<std::uint8_t>(bytes_[offset_ + k]);
    }
    void Skip(std::size_t n) {
        Need(n);
        offset_ += n;
    }

    std::size_t Offset() const { return offset_; }
    std::size_t Remaining() const { return offset_ < bytes_.size() ? bytes_.size() - offset_ : 0; }

private:
    void Need(std::size_t n) const {
        if (offset_ > bytes_.size() || bytes_.size() - offset_ < n) PastEnd();
    }
    [[noreturn]] static void PastEnd();
    std::string_view bytes_;
    std::size_t offset_;
};

class ByteWriter {
public:
    ByteWriter() = default;
    // Room for a record of a known size, so that its fields are appended without regrowing.
    explicit ByteWriter(std::size_t room) { out_.reserve(room); }

    void U8(std::uint8_t v) { out_.push_back(static_cast<char>(v)); }
    void I16(std::int16_t v) {
        char b[2];
        StoreI16(b, v);
        out_.append(b, sizeof b);
    }
    void U16(std::uint16_t v) { I16(static_cast<std::int16_t>(v)); }
    void I32(std::int32_t v) {
        char b[4];
        StoreI32(b, v);
        out_.append(b, sizeof b);
    }
    void F64(double v) {
        char b[8];
        StoreF64(b, v);
        out_.append(b, sizeof b);
    }
    // text fitted (cut or blank-padded) to n bytes.
    void Text(std::string_view text, std::size_t n);
    // bytes as they stand.
    void Raw(std::string_view bytes);
    // A one-byte length followed by the text (cut to 255 bytes).
    void CountedText(std::string_view text);

    const std::string& Bytes() const { return out_; }
    std::string Take() { return std::move(out_); }
    std::size_t Size() const { return out_.size(); }

private:
    std::string out_;
};

}  // namespace jqv
