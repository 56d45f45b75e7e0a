// A permission manager on the in-process console system, with the console's users messages injected
// as the system-call thread delivers them: on a second thread that holds the data lock.
#pragma once

#include "InProcessConsoleSystem.h"
#include "UsersBlock.h"

#include <QList>

#include <array>
#include <memory>
#include <vector>

class cQtUserPermissionManager;
class cQtUserPermissionDriver;

class UsersConsole
{
public:
    UsersConsole();
    ~UsersConsole();
    UsersConsole(const UsersConsole&) = delete;
    UsersConsole& operator=(const UsersConsole&) = delete;

    InProcessConsoleSystem& Console() { return *mConsole; }
    cQtUserPermissionManager* Manager() const { return mManager.get(); }
    cQtUserPermissionDriver* Driver() const;

    // Dispatched on a second thread under the data lock; returns once it is done, with the driver's
    // queued signals posted but not yet delivered.
    void FromConsole(const cCMNetMessage& message);
    // The same, then the posted slots run.
    void Deliver(const cCMNetMessage& message);

    // A users parameter message: bytes 3 to 6, then the data from byte 7.
    static cCMNetMessage UsersParam(UBYTE param, std::array<UBYTE, 4> bytes3to6, const std::vector<UBYTE>& data = {});
    // The users sync reply carrying the block.
    static cCMNetMessage SyncReply(const sUsersBlock& block);
    // The default block with exactly the listed users active.
    static sUsersBlock Block(const QList<int>& active);
    // A library recall (destination 0, parameter 4) of a permission library of the given type.
    static cCMNetMessage PermissionLibraryRecall(UBYTE target, UBYTE type, const sUserPermissionSet& set);

    // The framed bytes of everything sent to the console so far.
    std::vector<std::vector<UBYTE>> SentFrames() const;

private:
    std::unique_ptr<InProcessConsoleSystem> mConsole;
    std::unique_ptr<cQtUserPermissionManager> mManager;
};
