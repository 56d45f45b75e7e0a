// Watches a mount table in the kernel's "mountinfo" format on a thread of its own and reports every
// mount point that appears or goes away through a plain callback.
#pragma once

#include <set>
#include <string>
#include <thread>
#include <utility>

class cMountTableMonitor
{
public:
    // Context, the mount point as UTF-8 text, true for a mount and false for an unmount.
    using tCallback = void (*)(void* Context, const char* Utf8Path, bool bIsMounted);

    static constexpr const char* kProcessMountTable = "/proc/self/mountinfo";
    // A table that cannot signal its changes (a plain file) is read again this often; the kernel's
    // tables under /proc signal every change and are read only then.
    static constexpr int kRescanMilliseconds = 1000;

    // Reads the table once as the starting point (nothing is reported for it), then watches it.
    cMountTableMonitor(std::string TablePath, tCallback Callback, void* Context);
    // Stops and joins the thread: no callback runs after it returns.
    ~cMountTableMonitor();
    cMountTableMonitor(const cMountTableMonitor&) = delete;
    cMountTableMonitor& operator=(const cMountTableMonitor&) = delete;

    // One mount: its id and its mount point (escapes undone), so a mount moved elsewhere counts as one
    // unmount and one mount.
    using tMount = std::pair<std::string, std::string>;
    using tMountSet = std::set<tMount>;
    // The mounts of a table's text; lines too short to hold a mount point are skipped.
    static tMountSet ParseTable(const std::string& Text);
    // Undoes the kernel's octal escapes ("\040" for a blank, "\011", "\012", "\134").
    static std::string Unescape(const std::string& Field);

private:
    void Run();
    void Rescan();
    // False, Mounts unchanged, when the table cannot be read.
    bool ReadTable(tMountSet& Mounts) const;
    void ReportReadFailure();

    std::string mTablePath;
    tCallback mCallback = nullptr;
    void* mContext = nullptr;
    tMountSet mMounts;
    bool mReadFailed = false;
    bool mSignalsChanges = false; // a kernel table: no reading at the interval
    int mTableFd = -1;            // polled for the kernel's change signal
    int mStopFd = -1;             // an eventfd written by the destructor
    std::thread mThread;
};
