/*
 * Trims a stored text, then blanks control characters in a copy.
 */
#include "exchange/MailMergeFields.h"

namespace jqv {

std::string MailMergeText(std::string_view text) {
    std::string clean(mailmergefield::CleanEnd(text));
    // Leaves no new trailing blank, since CleanEnd already dropped control characters there.
    for (char& c : clean)
        c = mailmergefield::Cleaned(c);
    return clean;
}

}  // namespace jqv
