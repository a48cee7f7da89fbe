#include "jqvrun/IndexCreation.h"

#include <cstdint>
#include <functional>

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "jqvrun/RunnerInterface.h"
#include "platform/KeyCodes.h"
#include "platform/Text.h"
#include "relations/IndexFile.h"
#include "relations/IndexFileLayout.h"
#include "relations/IndexGeneration.h"
#include "relations/IndexKeys.h"
#include "relations/IndexName.h"
#include "relations/IndexState.h"

namespace jqv::run {

namespace {

// The option frames of the window, as questions; the captions are the window's.
constexpr const char* kTextQuestion =
    "Index Text: 1 = Unchanged, 2 = Caps, 3 = SNDX, 4 = SNDX+Text...Press 1 to 4 (Enter keeps ";
constexpr const char* kTextCaptions[] = {"Unchanged", "Caps", "SNDX", "SNDX+Text"};
constexpr const char* kDateQuestion =
    "Index Dates: 1 = YMD, 2 = MDY, 3 = DMY, 4 = YM, 5 = MD, 6 = Y, 7 = M, 8 = D...Press 1 to 8 "
    "(Enter keeps ";
constexpr const char* kDateCaptions[] = {"YMD", "MDY", "DMY", "YM", "MD", "Y", "M", "D"};
constexpr const char* kHusbandQuestion = "Use Husband's Surname? (Y/N) (Enter keeps ";
constexpr const char* kSortseqQuestion = "Use SORTSEQ Table? (Y/N) (Enter keeps ";

// Asks the question until it is answered with Enter (the shown choice stays), a key that take
// accepts, or Esc (false).
bool Ask(const std::string& question, const std::function<bool(char key)>& take) {
    SharedState& s = state();
    for (;;) {
        ShowMessage(question);
        if (s.AnswerKey == kEscKey) return false;
        if (s.AnswerKey == keys::Enter) return true;
        if (s.AnswerText.size() == 1 && take(s.AnswerText[0])) return true;
        SoundAlert(0);
    }
}

// A row of option buttons: the digit 1 to count picks button digit - 1.
bool AskChoice(const char* question, const char* const* captions, int count, int& choice) {
    return Ask(question + std::string(captions[choice]) + ")", [&](char key) {
        if (key < '1' || key >= '1' + count) return false;
        choice = key - '1';
        return true;
    });
}

bool AskYesNo(const char* question, bool& yes) {
    return Ask(question + std::string(yes ? "Yes" : "No") + ")", [&](char) {
        if (!AnsweredYes() && !AnsweredNo()) return false;
        yes = AnsweredYes();
        return true;
    });
}

// Set Options with the four option frames, then End: the options word and the husband's
// surname as the window's ReadKeyDefinition leaves them. False after Esc.
bool ChooseOptions() {
    SharedState& s = state();
    IndexState& index = Index();
    int text = TextOptionOf(index.IndexOptionsWord);
    int date = DateOptionOf(index.IndexOptionsWord);
    bool husband = (index.IndexOptionsWord & kHusbandSurnameBit) != 0;
    bool sortseq = (index.IndexOptionsWord & kCollatingOption) != 0;
    if (!AskChoice(kTextQuestion, kTextCaptions, 4, text) ||
        !AskChoice(kDateQuestion, kDateCaptions, 8, date) || !AskYesNo(kHusbandQuestion, husband) ||
        !AskYesNo(kSortseqQuestion, sortseq))
        return false;
    index.IndexOptionsWord = static_cast<std::int16_t>(
        text + 4 * date + (husband ? kHusbandSurnameBit : 0) + (sortseq ? kCollatingOption : 0));
    s.ProgramContext.HusbandSurname = husband ? -1 : 0;
    return true;
}

}  // namespace

bool CreateIndexFile(const std::string& file) {
    SharedState& s = state();
    if (!file.empty()) {
        // Typed into the window's Index Name box, which drops the extension.
        const std::string name = UpperAscii(file.substr(0, file.find('.')));
        if (!IndexNameFits(name)) throw RunStopped("the index name " + file + " does not fit");
        SetIndexName(name);
    }
    // As the window opens.
    Index().CollatingTable.clear();
    SetDefaultIndexKeyDefinition();
    OpenIndexFile(Quietly(IndexFileMode::Check));
    if (s.LastStatus == -1)
        LoadIndexKeyFields();
    else
        SetDefaultIndexKeyDefinition();
    if (!ChooseOptions()) return false;
    return GenerateIndexFile();
}

}  // namespace jqv::run
