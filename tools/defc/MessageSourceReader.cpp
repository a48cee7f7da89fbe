/*
 * Reads the messages of one group in file order, using MessageFromSource for each line and adding
 * the file name and line number to its errors.
 */
#include "defc/MessageSourceReader.h"

#include <set>

#include "defc/DefcError.h"
#include "defc/MessageNotation.h"
#include "defc/SourceLines.h"

namespace jqv::defc {

MessageGroupSource ReadMessageSource(std::string_view group, std::string_view bytes,
                                     const std::string& fileName) {
    MessageGroupSource source;
    source.Entry.GroupCode = std::string(group);
    std::set<std::string> keys;
    for (const SourceLine& line : ReadSourceLines(bytes)) {
        std::string stored;
        try {
            stored = MessageFromSource(line.Text);
        } catch (const SourceProblem& problem) {
            throw DefcError(fileName, line.Number, problem.what());
        }
        // MessageFromSource accepts only 4-character keys. The key is copied out here because the
        // stored text is moved away below.
        const std::string key = stored.substr(0, 4);
        if (!keys.insert(key).second)
            throw DefcError(fileName, line.Number, "message " + key + " appears twice");
        source.Messages.push_back(std::move(stored));
    }
    return source;
}

}  // namespace jqv::defc
