/*
 * Copies text fields out of and into binary records, each read checking the bytes left before it
 * moves the offset.
 */
#include "platform/Bytes.h"

#include <cstring>

#include "platform/RunTimeError.h"

namespace jqv {

void ByteReader::PastEnd() {
    throw RunTimeError(err::kInputPastEndOfFile);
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
    // Taken before Text checks the rest, so a throw there leaves the offset past the length byte.
    const std::size_t n = U8();
    return Text(n);
}

void ByteWriter::Text(std::string_view text, std::size_t n) {
    const std::size_t m = text.size() < n ? text.size() : n;
    out_.append(text.substr(0, m));
    // "AB" with n = 5 gives m = 2 and three blanks.
    out_.append(n - m, ' ');
}

void ByteWriter::Raw(std::string_view bytes) {
    out_.append(bytes);
}

void ByteWriter::CountedText(std::string_view text) {
    // Cut before the cast: 300 would otherwise wrap to 44.
    const std::size_t n = text.size() < 255 ? text.size() : 255;
    U8(static_cast<std::uint8_t>(n));
    out_.append(text.substr(0, n));
}

}  // namespace jqv
