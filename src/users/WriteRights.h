// The rights the console asks of each write this application makes, read from the message itself, and
// the gate that tests them for the logged-in user at the moment the write is sent: whatever made it (a
// press, a timer, a question's answer, a recall's options), a write without its right goes nowhere and
// the person is told which right is missing.
#pragma once

#include "WriteGate.h"

#include <QObject>
#include <QVarLengthArray>

#include <atomic>

class cCMNetMessage;
class cQtUserPermissionDriver;

class cWriteRights : public QObject, public iWriteGate
{
    Q_OBJECT

public:
    using tRights = QVarLengthArray<int, 4>;

    // The rights a message made here needs, in the order the person is told of them; none for what no
    // right guards (a read, a request, a mute, a listen). Data lock held: a library recall reads the
    // library's kind and the recall options, a socket's preamp the routes it feeds.
    static tRights RequiredRights(const cCMNetMessage& message);

    // Reads the users the driver mirrors; installs itself as the write gate until destroyed.
    explicit cWriteRights(const cQtUserPermissionDriver* Driver, QObject* parent = nullptr);
    ~cWriteRights() override;

    // Writes are tested while a session with a console is complete; offline, and while it connects,
    // everything goes, as at every permission item.
    void SetChecked(bool Checked);
    // The logged-in user; Revoked while the console has taken that user out of use since the login.
    void SetCurrentUser(int UserId, bool Revoked);

    bool MayWrite(const cCMNetMessage& message) override;
    // A write that is no message of the mirror (a show pushed or pulled over the sync connection): the
    // user's right is tested whatever the session, as that user logged in to the console for it.
    bool MayUse(int Permission) override;

signals:
    // At most once per pass of the event loop, on this object's thread: the first right a refused write
    // lacked.
    void refused(int permission);

private:
    // The first right of Rights the current user lacks, -1 when the user holds them all.
    int FirstMissing(const tRights& Rights) const;
    void Refuse(int Permission);
    void TellRefusalSlot();

    const cQtUserPermissionDriver* mDriver;
    std::atomic<bool> mChecked{false};
    std::atomic<int> mUserId{0};
    std::atomic<bool> mRevoked{false};
    std::atomic<int> mPendingRefusal{-1};
};
