#pragma once
// The command line of the headless runner: what to start in which run-time folder, and the keys
// that answer the run's questions.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace jqv::run {

struct WorkRequest {
    std::int16_t Kind = 0;    // 1 ancestors, 2 descendants, 3 relatives
    std::int16_t BaseId = 0;  // the base person
};

// A node work file built after the program's start: 1 ancestors, 2 descendants of the person,
// 3 the family path between the person and the second one.
struct NodeRequest {
    std::int16_t Kind = 0;
    std::int16_t Id = 0;
    std::int16_t Id2 = 0;
};

struct RunRequest {
    std::string Folder;  // the run-time folder; empty for the current one
    std::string Setup;   // the family file setup; empty for the default
    bool Initialize = false;
    // The program starts, and its dialog's buttons are pressed, with the Esc another window
    // left in AnswerKey.
    bool AfterEsc = false;
    // The report goes to the Screen destination (the screen's report file in the report folder)
    // in place of the File destination.
    bool Screen = false;
    std::optional<WorkRequest> Work;
    std::optional<NodeRequest> Node;
    std::vector<std::string> Answers;  // "Y", "1", "ENTER", "ESC", a person id for the picker
    std::string Rest;                  // the key for every question past Answers; empty for none
    std::string Program;               // "GDCM", "VLDT", "RELR", ...
    std::string SetupCode;             // "GDIM", "PVLD", "DRPT", ...
    std::string File;                  // where the run asks for a file; empty for none
};

inline constexpr const char* kUsage =
    "usage: jqvrun [--folder DIR] [--setup NAME] [--init] [--work KIND:ID] [--node KIND:ID[:ID2]] "
    "[--answers KEYS] [--after-esc] [--screen] "
    "[--rest KEY] PROGRAM SETUP-CODE [FILE]";

// The request of the arguments (without the program name); none, with the reason, when they do
// not make one.
std::optional<RunRequest> ParseRunArguments(const std::vector<std::string>& args,
                                            std::string& reason);

// The key code of an answer word: a single character (letters in upper case), "ENTER" (13) or
// "ESC" (27); -1 for any other word.
int AnswerKeyOf(const std::string& word);

}  // namespace jqv::run
