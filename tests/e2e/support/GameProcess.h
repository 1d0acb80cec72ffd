// `bubbles game` run as a process of its own, over a work folder that each test gets to itself.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace e2e {

struct GameOutput {
    int status = -1;
    std::string out;
    std::string err;
    double seconds = 0;
};

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// `out` less its lines that begin with `start`: the frames' wall times, say, which no two runs share.
inline std::string WithoutLinesStartingWith(const std::string& out, const std::string& start) {
    std::istringstream lines(out);
    std::string kept;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(start, 0) != 0) kept += line + "\n";
    return kept;
}

// The fixture: `work` is a fresh folder named for the kind of test, the test and the process,
// removed again afterwards.
class GameProcessTest : public ::testing::Test {
protected:
    explicit GameProcessTest(const std::string& kind) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        work = std::filesystem::path(::testing::TempDir()) / (kind + "-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        Clear(work);
        std::filesystem::create_directories(work);
    }
    ~GameProcessTest() override { Clear(work); }

    static void Clear(const std::filesystem::path& folder) {
        std::error_code ignored;
        // An immutable file a case left behind goes first.
        if (std::filesystem::exists(folder)) std::system(("chattr -R -i " + folder.string() + " 2>/dev/null").c_str());
        std::filesystem::remove_all(folder, ignored);
    }

    // `bubbles game` with `arguments`; `prefix` runs before it in the same shell (limits, traps).
    GameOutput Game(const std::string& arguments, const std::string& prefix = "") const {
        const std::filesystem::path err = work / "stderr.txt";
        const std::string command =
            "(" + prefix + (prefix.empty() ? "" : "; ") + "exec " + std::string(BUBBLES_EXE) + " game " + arguments + ") 2>" + err.string();
        GameOutput run;
        const auto start = std::chrono::steady_clock::now();
        if (FILE* pipe = ::popen(command.c_str(), "r")) {
            char buffer[4096];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
            const int status = ::pclose(pipe);
            run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        run.err = ReadFile(err);
        return run;
    }

    // The number after `label` on the line that starts with `line`; -1 without one.
    static long NumberAfter(const std::string& text, const std::string& line, const std::string& label) {
        std::smatch found;
        if (!std::regex_search(text, found, std::regex("(^|\n)" + line + "[^\n]*" + label + " (-?[0-9]+)"))) return -1;
        return std::stol(found[2]);
    }

    std::filesystem::path Folder(const std::string& name) const { return work / name; }

    std::filesystem::path work;
};

}  // namespace e2e

#define EXPECT_LINE(run, pattern) \
    EXPECT_TRUE(std::regex_search((run).out, std::regex(pattern))) << "no line like '" << (pattern) << "' in\n" << (run).out << (run).err
