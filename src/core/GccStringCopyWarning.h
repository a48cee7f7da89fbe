#pragma once

// GCC 12, optimizing, inlines std::string's replace and append (assigning a literal to a string,
// a literal before a string: "(" + Decimal(id), or a literal after a long string:
// std::string(41, ' ') + "- 1 -") and then loses track of the length it copies or of where the
// text is kept: it warns of a copy "between 9223372036854775810 and 18446744073709551615" bytes
// long (-Wstringop-overflow), of one that may overlap itself (-Wrestrict), of one beyond the
// string object's own 32 bytes (-Warray-bounds), where the text is on the heap, or, at -O2, of
// a read past the 16 bytes of its short-string buffer (-Wstringop-overread). The copy is the
// literal's few bytes into storage the string has made room for, and a literal never shares a
// string's storage: nothing overflows or overlaps. JQV_GCC_STRING_COPY(statement) silences the
// four for that one statement, under GCC only (clang does not give these warnings).
#if defined(__GNUC__) && !defined(__clang__)
#define JQV_GCC_STRING_COPY(...)                                                             \
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wstringop-overflow\"") \
        _Pragma("GCC diagnostic ignored \"-Wrestrict\"")                                     \
            _Pragma("GCC diagnostic ignored \"-Warray-bounds\"")                             \
                _Pragma("GCC diagnostic ignored \"-Wstringop-overread\"")                    \
                    __VA_ARGS__ _Pragma("GCC diagnostic pop")
#else
#define JQV_GCC_STRING_COPY(...) __VA_ARGS__
#endif
