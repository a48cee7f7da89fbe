#pragma once
// A GEDCOM tag text (a slot of the tag table, the tag of the line just read) with a word that
// tells it from another tag at one compare: its length and its first seven characters. The word
// is made again by every change of the text, which goes through the text's own functions, so no
// writer of a tag can leave the word of an older text beside it.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Bytes.h"

namespace jqv {

class GedcomTagText {
public:
    GedcomTagText() = default;
    // Explicit: a text compared with a tag is compared as it stands, not made into a tag first.
    explicit GedcomTagText(std::string_view text) : text_(text) { MakeWord(); }
    explicit GedcomTagText(const std::string& text) : text_(text) { MakeWord(); }
    explicit GedcomTagText(const char* text) : text_(text) { MakeWord(); }

    GedcomTagText& operator=(std::string_view text) {
        text_.assign(text);
        MakeWord();
        return *this;
    }
    GedcomTagText& operator=(const std::string& text) { return *this = std::string_view(text); }
    GedcomTagText& operator=(const char* text) { return *this = std::string_view(text); }

    // text fitted (cut or blank-padded) to width characters, in the room the text has. The
    // usual field of four (nearly every line's) takes its characters as one word.
    void Fit(std::string_view text, std::size_t width) {
        if (width != kUsualWidth || text_.size() != kUsualWidth) return FitOther(text, width);
        std::uint32_t four = 0;
        if (text.size() >= kUsualWidth) {
            four = LoadU32(text.data());
        } else {
            char padded[kUsualWidth] = {' ', ' ', ' ', ' '};
            std::copy(text.begin(), text.end(), padded);
            four = LoadU32(padded);
        }
        StoreI32(text_.data(), static_cast<std::int32_t>(four));
        word_ = std::uint64_t{kUsualWidth} << kLengthShift | four;
    }
    void clear() {
        text_.clear();
        MakeWord();
    }

    bool empty() const { return text_.empty(); }
    std::size_t size() const { return text_.size(); }
    const std::string& Text() const { return text_; }
    operator const std::string&() const { return text_; }
    operator std::string_view() const { return text_; }

    // True when both are the same text: the words alone tell it for a text of up to seven
    // characters.
    bool Same(const GedcomTagText& other) const {
        return word_ == other.word_ &&
               ((word_ >> kLengthShift) < kWordCharacters || text_ == other.text_);
    }
    friend bool operator==(const GedcomTagText& a, const GedcomTagText& b) { return a.Same(b); }
    friend bool operator==(const GedcomTagText& a, std::string_view b) { return a.text_ == b; }

private:
    // Fit of any other width, or into a text of another size.
    void FitOther(std::string_view text, std::size_t width);

    static constexpr std::size_t kWordCharacters = 7;
    static constexpr std::size_t kUsualWidth = 4;
    static constexpr int kLengthShift = 56;
    static constexpr std::size_t kLargestLength = 255;

    void MakeWord() {
        const std::size_t n = std::min(text_.size(), kWordCharacters);
        std::uint64_t word = std::uint64_t{std::min(text_.size(), kLargestLength)} << kLengthShift;
        for (std::size_t i = 0; i < n; ++i)
            word |= std::uint64_t{static_cast<unsigned char>(text_[i])} << (8 * i);
        word_ = word;
    }

    std::string text_;
    std::uint64_t word_ = 0;  // the word of the empty text
};

}  // namespace jqv
