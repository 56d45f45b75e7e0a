// Two private network namespaces joined by a veth pair: the test process's own, where the application
// side runs, and one more that plays the console's network. Made and removed by the test itself.
#pragma once

#include <QString>

#include <utility>

class VethPair
{
public:
    static constexpr const char* kAppAddress = "10.213.0.1";
    static constexpr const char* kConsoleAddress = "10.213.0.2";

    VethPair() = default;
    ~VethPair();
    VethPair(const VethPair&) = delete;
    VethPair& operator=(const VethPair&) = delete;

    // Empty when both ends are up; otherwise why the pair could not be made.
    QString Create();

    // Runs f with the calling (main) thread in the console's namespace: sockets created inside stay there.
    template <class F> void InConsoleNamespace(F&& f)
    {
        EnterConsole();
        std::forward<F>(f)();
        LeaveConsole();
    }

private:
    void EnterConsole();
    void LeaveConsole();
    static bool RunIp(const QStringList& arguments);

    int mHomeNamespace = -1;
    int mConsoleNamespace = -1;
    bool mLinkCreated = false;
};
