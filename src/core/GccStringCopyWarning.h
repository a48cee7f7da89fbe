#pragma once

// GCC 12, optimizing, inlines std::string's replace (assigning a literal to a string, or a literal
// followed by a string: "(" + Decimal(id)) and then loses the bound of the length it copies: it
// warns of a copy "between 9223372036854775810 and 18446744073709551615" bytes long
// (-Wstringop-overflow), or of one that may overlap itself (-Wrestrict). The copy is the literal's
// few bytes, and a literal never shares a string's storage: nothing overflows or overlaps.
// JQV_GCC_STRING_COPY(statement) silences the two for that one statement, under GCC only (clang
// neither knows -Wstringop-overflow nor gives the warning).
#if defined(__GNUC__) && !defined(__clang__)
#define JQV_GCC_STRING_COPY(...)                                                             \
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wstringop-overflow\"") \
        _Pragma("GCC diagnostic ignored \"-Wrestrict\"") __VA_ARGS__ _Pragma("GCC diagnostic pop")
#else
#define JQV_GCC_STRING_COPY(...) __VA_ARGS__
#endif
