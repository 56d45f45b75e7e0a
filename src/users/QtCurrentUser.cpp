// The current user: the data pointer on the followed user and the announcement of what differs.
#include "QtCurrentUser.h"

cQtCurrentUser::cQtCurrentUser(cQtUser* Followed, QObject* parent) : cQtUser(0, parent)
{
    SetUser(Followed, false);
}

cQtCurrentUser::~cQtCurrentUser() = default;

template <class Copy> void cQtCurrentUser::Forward(void (cQtUser::*Signal)(), Copy copy)
{
    connect(mFollowed, Signal, this, [this, Signal, copy] {
        copy(mOwnData, *mData);
        emit(this->*Signal)();
    });
}

void cQtCurrentUser::SetUser(cQtUser* User, bool Announce)
{
    if (mFollowed)
        disconnect(mFollowed, nullptr, this, nullptr);
    mFollowed = User;
    if (!User)
        return;
    mData = &User->mOwnData;

    Forward(&cQtUser::nameChanged, [](sUserData& own, const sUserData& data) { own.mName = data.mName; });
    Forward(&cQtUser::activeChanged,
            [](sUserData& own, const sUserData& data) { own.mRecord.mActive = data.mRecord.mActive; });
    Forward(&cQtUser::sceneRangeFromChanged, [](sUserData& own, const sUserData& data) {
        own.mRecord.mSceneRangeFrom = data.mRecord.mSceneRangeFrom;
    });
    Forward(&cQtUser::sceneRangeToChanged, [](sUserData& own, const sUserData& data) {
        own.mRecord.mSceneRangeTo = data.mRecord.mSceneRangeTo;
    });
    Forward(&cQtUser::sceneChanged,
            [](sUserData& own, const sUserData& data) { own.mRecord.mUserScene = data.mRecord.mUserScene; });

    if (!Announce)
        return;
    const sUserData& data = *mData;
    sUserData& own = mOwnData;
    if (own.mUserId != data.mUserId) {
        own.mUserId = data.mUserId;
        emit userIdChanged();
    }
    if (own.mName != data.mName) {
        own.mName = data.mName;
        emit nameChanged();
    }
    if (own.mRecord.mActive != data.mRecord.mActive) {
        own.mRecord.mActive = data.mRecord.mActive;
        emit activeChanged();
    }
    if (own.mRecord.mSceneRangeFrom != data.mRecord.mSceneRangeFrom) {
        own.mRecord.mSceneRangeFrom = data.mRecord.mSceneRangeFrom;
        emit sceneRangeFromChanged();
    }
    if (own.mRecord.mSceneRangeTo != data.mRecord.mSceneRangeTo) {
        own.mRecord.mSceneRangeTo = data.mRecord.mSceneRangeTo;
        emit sceneRangeToChanged();
    }
    if (own.mRecord.mUserScene != data.mRecord.mUserScene) {
        own.mRecord.mUserScene = data.mRecord.mUserScene;
        emit sceneChanged();
    }
}
