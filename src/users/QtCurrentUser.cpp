// The current user: the data pointer on the followed user and the announcement of what differs.
#include "QtCurrentUser.h"

cQtCurrentUser::cQtCurrentUser(cQtUser* Followed, QObject* parent) : cQtUser(0, parent)
{
    SetUser(Followed, false);
}

cQtCurrentUser::~cQtCurrentUser() = default;

template <class Field> void cQtCurrentUser::Follow(void (cQtUser::*Signal)(), Field field, bool Announce)
{
    connect(mFollowed, Signal, this, [this, Signal, field] {
        field(mOwnData) = field(*mData);
        emit(this->*Signal)();
    });
    if (Announce && field(mOwnData) != field(*mData)) {
        field(mOwnData) = field(*mData);
        emit(this->*Signal)();
    }
}

void cQtCurrentUser::SetUser(cQtUser* User, bool Announce)
{
    if (mFollowed)
        disconnect(mFollowed, nullptr, this, nullptr);
    mFollowed = User;
    if (!User)
        return;
    mData = &User->mOwnData;

    // The id first; then each other field is forwarded from now on and, when announcing, compared now.
    if (Announce && mOwnData.mUserId != mData->mUserId) {
        mOwnData.mUserId = mData->mUserId;
        emit userIdChanged();
    }
    Follow(
        &cQtUser::nameChanged, [](sUserData & d) -> auto& { return d.mName; }, Announce);
    Follow(
        &cQtUser::activeChanged, [](sUserData & d) -> auto& { return d.mRecord.mActive; }, Announce);
    Follow(
        &cQtUser::sceneRangeFromChanged, [](sUserData & d) -> auto& { return d.mRecord.mSceneRangeFrom; }, Announce);
    Follow(
        &cQtUser::sceneRangeToChanged, [](sUserData & d) -> auto& { return d.mRecord.mSceneRangeTo; }, Announce);
    Follow(
        &cQtUser::sceneChanged, [](sUserData & d) -> auto& { return d.mRecord.mUserScene; }, Announce);
}

#include "moc_QtCurrentUser.cpp"
