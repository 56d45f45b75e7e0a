// A user account: its record copy, the change signals and the menu-item face.
#include "QtUser.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>

namespace {

// Holds one user's record and announces a field when its stored value really changes.
// UpdateFromRecord passes a whole record through the setters, which write to the object's own data
// and emit their signals one by one. Name and active changes are also passed on to the menu-item
// signals. The data pointer starts at the own data, but cQtCurrentUser moves it to the user it
// follows.
template <class Field> bool Store(Field& field, int value)
{
    // Converted before the comparison, so the test sees what the field would hold: in a byte
    // field, 300 is compared and stored as 44.
    const Field stored = static_cast<Field>(value);
    if (field == stored)
        return false;
    field = stored;
    return true;
}

} // namespace

cQtUser::cQtUser(int UserId, QObject* parent) : iQtMenuItemInterface(parent), mData(&mOwnData)
{
    mOwnData.mUserId = UserId;
    connect(this, &cQtUser::nameChanged, this, &iQtMenuItemInterface::buttonTextChanged);
    connect(this, &cQtUser::activeChanged, this, &iQtMenuItemInterface::valueChanged);
    // `enabled` reads `active` too, so it changes with it.
    connect(this, &cQtUser::activeChanged, this, &iQtMenuItemInterface::enabledChanged);
}

cQtUser::~cQtUser() = default;

QString cQtUser::toString() const
{
    return QStringLiteral("id:%1 name:%2 active:%3").arg(userId()).arg(name()).arg(active() ? 1 : 0);
}

void cQtUser::SetName(const QString& Name)
{
    if (mOwnData.mName == Name)
        return;
    mOwnData.mName = Name;
    const QByteArray latin1 = Name.toLatin1();
    UBYTE* bytes = mOwnData.mRecord.mName;
    // The whole field is cleared first, or a shorter name would leave the end of the longer one
    // behind it.
    std::memset(bytes, 0, UsersWire::kNameSize);
    // A name that fills the field is cut to its size and has no terminating zero, so readers must
    // limit the length as UpdateFromRecord does.
    std::memcpy(bytes, latin1.constData(), std::min<std::size_t>(std::size_t(latin1.size()), UsersWire::kNameSize));
    emit nameChanged();
}

void cQtUser::SetActive(bool Active)
{
    if (Store(mOwnData.mRecord.mActive, Active ? 1 : 0))
        emit activeChanged();
}

void cQtUser::SetSceneRangeFrom(int From)
{
    if (Store(mOwnData.mRecord.mSceneRangeFrom, From))
        emit sceneRangeFromChanged();
}

void cQtUser::SetSceneRangeTo(int To)
{
    if (Store(mOwnData.mRecord.mSceneRangeTo, To))
        emit sceneRangeToChanged();
}

void cQtUser::SetScene(int Scene)
{
    if (Store(mOwnData.mRecord.mUserScene, Scene))
        emit sceneChanged();
}

void cQtUser::SetPermissions(const sUserPermissionSet& Permissions)
{
    // No signal is emitted for permissions or the password hash; code that depends on them has to
    // learn of a change another way.
    mOwnData.mRecord.mPermissions = Permissions;
}

void cQtUser::SetPasswordHash(ULONG Hash)
{
    mOwnData.mRecord.mPasswordHash = static_cast<std::uint32_t>(Hash);
}

void cQtUser::UpdateFromRecord(const sUserRecord& Record)
{
    const char* name = reinterpret_cast<const char*>(Record.mName);
    // strnlen stops at the field's end when the name has no terminating zero.
    SetName(QString::fromUtf8(name, qsizetype(strnlen(name, UsersWire::kNameSize))));
    // Each setter emits at once, so a handler that runs during the update sees new values in the
    // fields above and old ones in those below. The user id is not taken from the record.
    SetActive(Record.mActive != 0);
    SetSceneRangeFrom(Record.mSceneRangeFrom);
    SetSceneRangeTo(Record.mSceneRangeTo);
    SetScene(Record.mUserScene);
    SetPermissions(Record.mPermissions);
    SetPasswordHash(Record.mPasswordHash);
}

#include "moc_QtUser.cpp"
