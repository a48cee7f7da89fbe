#include "jqvrun/UnicodeLettersOnDemand.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/UnicodeLetters.h"

namespace jqv::run {

namespace {

constexpr const char* kModuleName = "libjqv_qt_letters.so";
constexpr const char* kFactoryName = "JqvMakeQtUnicodeLetters";
// The first combining mark. No character below it is a mark, and a text of such characters
// alone is in composed form as it stands (none decomposes to marks that compose otherwise).
constexpr char32_t kFirstMark = U'\u0300';

std::string ModulePath() {
    std::array<char, 4096> exe{};
    const ssize_t length = readlink("/proc/self/exe", exe.data(), exe.size() - 1);
    std::string path = length > 0 ? std::string(exe.data(), static_cast<std::size_t>(length)) : "";
    const std::size_t slash = path.rfind('/');
    path.resize(slash == std::string::npos ? 0 : slash + 1);
    return path + kModuleName;
}

// The run cannot go on without the letters its text needs: it ends, saying why.
[[noreturn]] void ModuleMissing(const std::string& path) {
    const char* why = dlerror();
    std::fprintf(stderr, "jqvrun: cannot load %s: %s\n", path.c_str(), why ? why : "no entry");
    std::exit(EXIT_FAILURE);
}

class UnicodeLettersOnDemand : public UnicodeLetters {
public:
    std::u32string Decomposition(char32_t c) const override { return Loaded().Decomposition(c); }
    std::u32string Composed(std::u32string_view text) const override {
        if (std::all_of(text.begin(), text.end(), [](char32_t c) { return c < kFirstMark; }))
            return std::u32string(text);
        return Loaded().Composed(text);
    }
    bool IsMark(char32_t c) const override { return c >= kFirstMark && Loaded().IsMark(c); }

private:
    const UnicodeLetters& Loaded() const {
        if (!loaded_) {
            const std::string path = ModulePath();
            void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (module == nullptr) ModuleMissing(path);
            using Factory = UnicodeLetters* (*)();
            const auto make = reinterpret_cast<Factory>(dlsym(module, kFactoryName));
            if (make == nullptr) ModuleMissing(path);
            loaded_.reset(make());
        }
        return *loaded_;
    }

    mutable std::unique_ptr<UnicodeLetters> loaded_;
};

}  // namespace

void InstallUnicodeLettersOnDemand() {
    InstallUnicodeLetters(std::make_unique<UnicodeLettersOnDemand>());
}

}  // namespace jqv::run
