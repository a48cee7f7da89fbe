/*
 * Turns the command line into a RunRequest, or into nothing plus a one-line reason. One pass over
 * the arguments takes options and their values and gathers the remaining words, so options may
 * stand before, between or after them. The words are then checked by count and length and become
 * program, setup code and optional file. Small parsers for ids, work files, node files and answers
 * return nothing on bad input, and the caller words the reason.
 */
#include "jqvrun/RunRequest.h"

#include <cctype>

#include "platform/KeyCodes.h"

namespace jqv::run {

namespace {

std::string Upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool AllDigits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// A whole number of at most five digits that fits a record id.
std::optional<std::int16_t> IdOf(const std::string& text) {
    // The length limit comes before std::stoi so that the conversion cannot overflow: 99999
    // converts and is then refused by the range, while 00012 gives 12.
    if (!AllDigits(text) || text.size() > 5) return std::nullopt;
    const int value = std::stoi(text);
    if (value < 1 || value > 32767) return std::nullopt;
    return static_cast<std::int16_t>(value);
}

std::vector<std::string> SplitAnswers(const std::string& keys) {
    std::vector<std::string> words;
    std::size_t at = 0;
    for (;;) {
        const std::size_t comma = keys.find(',', at);
        // After the last comma the count is larger than the rest of the text, and substr stops at
        // its end. "y,,12" gives "Y", an empty word and "12"; empty words are kept, so the caller
        // refuses them.
        words.push_back(Upper(keys.substr(at, comma - at)));
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    return words;
}

std::optional<WorkRequest> WorkOf(const std::string& text) {
    const std::size_t colon = text.find(':');
    // A colon at index 1 proves that text[0] exists and that substr(2) is in range. "2:15" gives
    // kind 2 and id 15; "12:5" is refused.
    if (colon != 1 || text[0] < '1' || text[0] > '3') return std::nullopt;
    const std::optional<std::int16_t> id = IdOf(text.substr(2));
    if (!id) return std::nullopt;
    return WorkRequest{static_cast<std::int16_t>(text[0] - '0'), *id};
}

// KIND:ID, and for a family path (KIND 3) KIND:ID:ID2.
std::optional<NodeRequest> NodeOf(const std::string& text) {
    if (text.size() < 3 || text[1] != ':' || text[0] < '1' || text[0] > '3') return std::nullopt;
    const auto kind = static_cast<std::int16_t>(text[0] - '0');
    const std::string ids = text.substr(2);
    const std::size_t colon = ids.find(':');
    // Without a second colon, substr takes the whole rest. For "3:12:40" the rest is "12:40",
    // giving ids 12 and 40; a third colon fails as a non-digit in the last id.
    const std::optional<std::int16_t> id = IdOf(ids.substr(0, colon));
    if (!id) return std::nullopt;
    if (kind != 3) {
        if (colon != std::string::npos) return std::nullopt;
        return NodeRequest{kind, *id, 0};
    }
    if (colon == std::string::npos) return std::nullopt;
    const std::optional<std::int16_t> id2 = IdOf(ids.substr(colon + 1));
    if (!id2) return std::nullopt;
    return NodeRequest{kind, *id, *id2};
}

}  // namespace

// Matches ENTER and ESC in capitals only, so callers raise the case first. Callers take a negative
// result as "not a key".
int AnswerKeyOf(const std::string& word) {
    if (word == "ENTER") return keys::Enter;
    if (word == "ESC") return keys::Escape;
    if (word.size() != 1) return -1;
    return std::toupper(static_cast<unsigned char>(word[0]));
}

std::optional<RunRequest> ParseRunArguments(const std::vector<std::string>& args,
                                            std::string& reason) {
    RunRequest request;
    std::vector<std::string> words;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool takesValue = arg == "--folder" || arg == "--setup" || arg == "--work" ||
                                arg == "--node" || arg == "--answers" || arg == "--rest";
        // Checked before any branch runs, so each args[++i] below stays inside the list.
        if (takesValue && i + 1 >= args.size()) {
            reason = arg + " needs a value";
            return std::nullopt;
        }
        if (arg == "--folder") {
            request.Folder = args[++i];
        } else if (arg == "--setup") {
            request.Setup = Upper(args[++i]);
        } else if (arg == "--init") {
            request.Initialize = true;
        } else if (arg == "--after-esc") {
            request.AfterEsc = true;
        } else if (arg == "--screen") {
            request.Screen = true;
        } else if (arg == "--work") {
            request.Work = WorkOf(args[++i]);
            if (!request.Work) {
                reason = "--work takes KIND:ID, KIND 1 to 3 and ID a person id: " + args[i];
                return std::nullopt;
            }
        } else if (arg == "--node") {
            request.Node = NodeOf(args[++i]);
            if (!request.Node) {
                reason = "--node takes KIND:ID (KIND 1 or 2) or 3:ID:ID2, the ids person ids: " +
                         args[i];
                return std::nullopt;
            }
        } else if (arg == "--answers") {
            request.Answers = SplitAnswers(args[++i]);
            for (const std::string& word : request.Answers) {
                // A single digit already passes as a key; the id test lets longer numbers such as
                // 123 through.
                if (AnswerKeyOf(word) < 0 && !IdOf(word)) {
                    reason = "not a key: \"" + word + "\"";
                    return std::nullopt;
                }
            }
        } else if (arg == "--rest") {
            request.Rest = Upper(args[++i]);
            // Unlike --answers, a number of several digits is refused here.
            if (AnswerKeyOf(request.Rest) < 0) {
                reason = "--rest takes one key: \"" + args[i] + "\"";
                return std::nullopt;
            }
        } else if (arg.size() > 1 && arg[0] == '-') {
            reason = "unknown option " + arg;
            return std::nullopt;
        } else {
            words.push_back(arg);
        }
    }
    if (words.size() < 2 || words.size() > 3) {
        reason = words.empty() ? std::string(kUsage)
                               : "PROGRAM and SETUP-CODE are needed, then at most a FILE";
        return std::nullopt;
    }
    request.Program = Upper(words[0]);
    request.SetupCode = Upper(words[1]);
    if (request.Program.size() != 4 || request.SetupCode.size() != 4) {
        reason = "a program code and a setup code have four letters";
        return std::nullopt;
    }
    // The file name keeps its case, unlike the two codes.
    if (words.size() == 3) request.File = words[2];
    return request;
}

}  // namespace jqv::run
