#include "platform/Bytes.h"

#include <bit>
#include <cstring>

#include "platform/RunTimeError.h"

namespace jqv {

void ByteReader::PastEnd() {
    throw RunTimeError(err::kInputPastEndOfFile);
}

double ByteReader::F64() {
    Need(8);
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | static_cast<std::uint8_t>(bytes_[offset_ + i]);
    offset_ += 8;
    return std::bit_cast<double>(v);
}

std::string ByteReader::Text(std::size_t n) {
    Need(n);
    std::string out(bytes_.substr(offset_, n));
    offset_ += n;
    return out;
}

void ByteReader::TextInto(std::string& to, std::size_t n) {
    Need(n);
    to.assign(bytes_.substr(offset_, n));
    offset_ += n;
}

std::string ByteReader::CountedText() {
    const std::size_t n = U8();
    return Text(n);
}

void ByteWriter::U8(std::uint8_t v) {
    out_.push_back(static_cast<char>(v));
}

void ByteWriter::U16(std::uint16_t v) {
    out_.push_back(static_cast<char>(v & 0xff));
    out_.push_back(static_cast<char>(v >> 8));
}

void ByteWriter::I16(std::int16_t v) {
    U16(static_cast<std::uint16_t>(v));
}

void ByteWriter::I32(std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i, u >>= 8)
        out_.push_back(static_cast<char>(u & 0xff));
}

void ByteWriter::F64(double v) {
    auto u = std::bit_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i, u >>= 8)
        out_.push_back(static_cast<char>(u & 0xff));
}

void ByteWriter::Text(std::string_view text, std::size_t n) {
    const std::size_t m = text.size() < n ? text.size() : n;
    out_.append(text.substr(0, m));
    out_.append(n - m, ' ');
}

void ByteWriter::Raw(std::string_view bytes) {
    out_.append(bytes);
}

void ByteWriter::CountedText(std::string_view text) {
    const std::size_t n = text.size() < 255 ? text.size() : 255;
    U8(static_cast<std::uint8_t>(n));
    out_.append(text.substr(0, n));
}

}  // namespace jqv
