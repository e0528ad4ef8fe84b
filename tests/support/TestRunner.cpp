#include "TestMain.h"

#include <QApplication>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

std::map<std::string, TestRegistry::Run> &registeredTests()
{
    static std::map<std::string, TestRegistry::Run> tests;
    return tests;
}

std::string testNameOf(const char *file)
{
    std::string name(file);
    if (const auto slash = name.find_last_of("/\\"); slash != std::string::npos)
        name.erase(0, slash + 1);
    if (const auto dot = name.rfind('.'); dot != std::string::npos)
        name.erase(dot);
    return name;
}

int usage(const char *program)
{
    std::fprintf(stderr, "usage: %s TEST [QtTest options]\ntests:\n", program);
    for (const auto &[name, run] : registeredTests())
        std::fprintf(stderr, "  %s\n", name.c_str());
    return 2;
}

} // namespace

bool TestRegistry::add(const char *file, Run run)
{
    // Two classes under one name would leave one of them never run.
    const bool fresh = registeredTests().emplace(testNameOf(file), run).second;
    if (!fresh)
        std::fprintf(stderr, "test %s is registered twice\n", testNameOf(file).c_str());
    return fresh;
}

// One test of this program, named by the first argument; the rest go to QtTest as they would have
// to a program of its own.
int main(int argc, char **argv)
{
    if (argc < 2)
        return usage(argv[0]);
    const auto found = registeredTests().find(argv[1]);
    if (found == registeredTests().end())
        return usage(argv[0]);

    std::vector<char *> args {argv[0]};
    args.insert(args.end(), argv + 2, argv + argc);
    int count = int(args.size());
    args.push_back(nullptr);
    QApplication app(count, args.data());
    TestEnv::initProgram();
    return found->second(count, args.data());
}
