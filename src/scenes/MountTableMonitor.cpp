// The mount-table watch: the kernel marks a changed mount table with POLLPRI; a plain file never
// does, so such a table is read again at a fixed interval instead.
#include "MountTableMonitor.h"

#include "ConsoleLog.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sstream>
#include <sys/eventfd.h>
#include <unistd.h>
#include <vector>

namespace {

// Where the kernel's own mount tables lie.
constexpr const char* kKernelTables = "/proc/";

// Mount id and mount point are the first and the fifth field of a line.
constexpr std::size_t kMountIdField = 0;
constexpr std::size_t kMountPointField = 4;

// False when the file cannot be opened or read to its end.
bool ReadWholeFile(const std::string& path, std::string& text)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char buffer[8192];
    ssize_t count = 0;
    for (;;) {
        count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fd);
    return count == 0;
}

bool IsOctalDigit(char c)
{
    return c >= '0' && c <= '7';
}

} // namespace

cMountTableMonitor::cMountTableMonitor(std::string TablePath, tCallback Callback, void* Context)
    : mTablePath(std::move(TablePath)), mCallback(Callback), mContext(Context),
      mSignalsChanges(mTablePath.rfind(kKernelTables, 0) == 0)
{
    if (!ReadTable(mMounts))
        ReportReadFailure();
    mTableFd = ::open(mTablePath.c_str(), O_RDONLY | O_CLOEXEC);
    if (mTableFd < 0)
        LOG_ERROR("%s Cannot open mount table: %s (%s)", "cMountTableMonitor", mTablePath.c_str(), std::strerror(errno));
    mStopFd = ::eventfd(0, EFD_CLOEXEC);
    if (mStopFd < 0) {
        LOG_ERROR("%s Cannot watch mount table: %s", "cMountTableMonitor", std::strerror(errno));
        return;
    }
    mThread = std::thread(&cMountTableMonitor::Run, this);
}

cMountTableMonitor::~cMountTableMonitor()
{
    if (mThread.joinable()) {
        const std::uint64_t one = 1;
        while (::write(mStopFd, &one, sizeof one) < 0 && errno == EINTR) {
        }
        mThread.join();
    }
    if (mStopFd >= 0)
        ::close(mStopFd);
    if (mTableFd >= 0)
        ::close(mTableFd);
}

void cMountTableMonitor::Run()
{
    // poll skips a negative descriptor: without the table's, the stop and the interval remain.
    pollfd fds[2] = {{mStopFd, POLLIN, 0}, {mTableFd, POLLPRI, 0}};
    // Without its descriptor even a kernel table can only be read at the interval.
    const int timeout = mSignalsChanges && mTableFd >= 0 ? -1 : kRescanMilliseconds;
    for (;;) {
        const int ready = ::poll(fds, 2, timeout);
        if (ready < 0 && errno == EINTR)
            continue;
        if (fds[0].revents != 0)
            return;
        Rescan();
    }
}

void cMountTableMonitor::Rescan()
{
    // A table that cannot be read says nothing: reporting every volume gone would be false.
    tMountSet now;
    if (!ReadTable(now)) {
        ReportReadFailure();
        return;
    }
    mReadFailed = false;
    if (now == mMounts)
        return;
    // Unmounts first, so a moved mount reads as leaving its old place, then arriving at the new one.
    for (const tMount& mount : mMounts) {
        if (!now.count(mount) && mCallback)
            mCallback(mContext, mount.second.c_str(), false);
    }
    for (const tMount& mount : now) {
        if (!mMounts.count(mount) && mCallback)
            mCallback(mContext, mount.second.c_str(), true);
    }
    mMounts = std::move(now);
}

void cMountTableMonitor::ReportReadFailure()
{
    // Once per run of failures, not at every interval.
    if (mReadFailed)
        return;
    mReadFailed = true;
    LOG_ERROR("%s Cannot read mount table: %s", "cMountTableMonitor", mTablePath.c_str());
}

bool cMountTableMonitor::ReadTable(tMountSet& Mounts) const
{
    std::string text;
    if (!ReadWholeFile(mTablePath, text))
        return false;
    Mounts = ParseTable(text);
    return true;
}

cMountTableMonitor::tMountSet cMountTableMonitor::ParseTable(const std::string& Text)
{
    tMountSet mounts;
    std::istringstream lines(Text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::vector<std::string> parts;
        std::string field;
        while (parts.size() <= kMountPointField && fields >> field)
            parts.push_back(field);
        if (parts.size() <= kMountPointField)
            continue;
        mounts.emplace(parts[kMountIdField], Unescape(parts[kMountPointField]));
    }
    return mounts;
}

std::string cMountTableMonitor::Unescape(const std::string& Field)
{
    std::string text;
    text.reserve(Field.size());
    for (std::size_t i = 0; i < Field.size(); ++i) {
        if (Field[i] == '\\' && i + 3 < Field.size() && IsOctalDigit(Field[i + 1]) && IsOctalDigit(Field[i + 2])
            && IsOctalDigit(Field[i + 3])) {
            text.push_back(static_cast<char>((Field[i + 1] - '0') * 64 + (Field[i + 2] - '0') * 8 + (Field[i + 3] - '0')));
            i += 3;
        } else {
            text.push_back(Field[i]);
        }
    }
    return text;
}
