#pragma once
// How the two dates of an address or a life record stand in a standard dialect's one date line.
// An address's dates are always a period ("FROM 1891", "TO 1895", "FROM 1891 TO 1895"). A life
// record's first date alone is a date, not the start of a period: the record states no period,
// and its date goes out as it stands, so a period of a start alone cannot be told from a date.

namespace jqv {

enum class DatePair { Period, DateOrPeriod };

}  // namespace jqv
