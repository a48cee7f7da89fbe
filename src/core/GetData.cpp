#include "core/GetData.h"

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"

namespace jqv {

namespace {

void TakeAnswer(const GetDataAnswer& answer) {
    state().AnswerKey = answer.key;
    state().LastStatus = answer.status;
}

bool ShowOnly(std::string_view OPT) {
    return OPT == "SHOW";
}

// The header questions preset a cancelled answer before they wait.
void PresetHeaderAnswer(std::string_view OPT) {
    if (ShowOnly(OPT)) return;
    state().AnswerKey = kEscKey;
    state().AnswerText = std::string(1, Chr(kEscKey));
    state().LastStatus = 0;
}

}  // namespace

void GetSETUP(std::string& xname) {
    TakeAnswer(ui().GetSETUP(xname));
}

void GetBRID(std::int16_t& x) {
    GetBRID(x, std::string());
}

void GetBRID(std::int16_t& x, const std::string& prompt) {
    TakeAnswer(ui().GetBRID(x, prompt));
}

void GetIDRange(std::int16_t& id1, std::int16_t& id2) {
    TakeAnswer(ui().GetIDRange(id1, id2));
}

void GetDECADES(std::string& bgndecd, std::string& numdecd) {
    TakeAnswer(ui().GetDECADES(bgndecd, numdecd));
}

void GetTLYears(std::int16_t& byr, std::int16_t& eyr) {
    TakeAnswer(ui().GetTLYears(byr, eyr));
}

void GetGCHdrInfo(std::vector<std::string>& hlit, std::string_view OPT) {
    PresetHeaderAnswer(OPT);
    TakeAnswer(ui().GetGCHdrInfo(hlit, ShowOnly(OPT)));
}

void GetTTHdrInfo(std::vector<std::string>& hlit, std::string_view OPT) {
    PresetHeaderAnswer(OPT);
    TakeAnswer(ui().GetTTHdrInfo(hlit, ShowOnly(OPT)));
}

void UnloadGetData() {
    ui().UnloadGetData();
}

}  // namespace jqv
