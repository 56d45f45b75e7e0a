// Qt Quick Test runner for the QML permission item: the real user-permission registrations of module
// "VODaz" and a test singleton ("UsersTest", module "KXUsersTest") with a permission manager on the
// in-process console system, which it feeds the console's users messages.
#include "LogCapture.h"
#include "QmlWarningCheck.h"
#include "QtUserPermissionManager.h"
#include "UsersConsole.h"
#include "UsersQmlTypes.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <qqml.h>
#include <quicktest.h>

#include <memory>

namespace {

class UsersTest : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cQtUserPermissionManager* manager READ manager CONSTANT)

public:
    cQtUserPermissionManager* manager() const { return mUsers.Manager(); }

    // A users sync reply: the default block with exactly these users active.
    Q_INVOKABLE void sync(const QVariantList& active)
    {
        QList<int> ids;
        for (const QVariant& id : active)
            ids.append(id.toInt());
        mUsers.Deliver(UsersConsole::SyncReply(UsersConsole::Block(ids)));
    }
    // The console grants or withdraws one permission of a user.
    Q_INVOKABLE void grant(int user, int permission, bool granted)
    {
        mUsers.Deliver(UsersConsole::UsersParam(18, {UBYTE(user), UBYTE(permission), UBYTE(granted ? 1 : 0), 0},
                                                std::vector<UBYTE>(32, 0)));
    }
    // The console's log lines between the two calls (the test log sees none of them meanwhile).
    Q_INVOKABLE void captureLog() { mLog = std::make_unique<LogCapture>(); }
    Q_INVOKABLE QStringList capturedLog()
    {
        const QStringList texts = mLog ? mLog->Texts() : QStringList();
        mLog.reset();
        return texts;
    }

private:
    UsersConsole mUsers;
    std::unique_ptr<LogCapture> mLog;
};

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        RegisterUsersQmlTypes();
        mUsers = new UsersTest;
        qmlRegisterSingletonInstance("KXUsersTest", 1, 0, "UsersTest", mUsers);
        QmlWarningCheck::Register();
    }
    void cleanupTestCase() { delete mUsers; }

private:
    UsersTest* mUsers = nullptr;
};

} // namespace

KX_QUICK_TEST_MAIN_WITH_SETUP(qml_users_tests, Setup)

#include "QmlUserPermissionTests.moc"
