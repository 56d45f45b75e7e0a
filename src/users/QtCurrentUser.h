// The logged-in user: reads every value of the user it follows, and announces what differs when it
// moves to another one.
#pragma once

#include "QtUser.h"

#include <QPointer>

class cQtCurrentUser : public cQtUser
{
    Q_OBJECT

public:
    cQtCurrentUser(cQtUser* Followed, QObject* parent);
    ~cQtCurrentUser() override;

    cQtUser* Followed() const { return mFollowed; }
    // Follows User (null: follows nobody and keeps reading the last one's values); with Announce, emits
    // the change signal of each field that differs from what was last announced, id first.
    void SetUser(cQtUser* User, bool Announce);

private:
    // Forwards the followed user's change signal of one field (field(data) gives it), keeping the own
    // copy equal to what was announced; with Announce, also announces the field now when it differs.
    template <class Field> void Follow(void (cQtUser::*Signal)(), Field field, bool Announce);

    QPointer<cQtUser> mFollowed;
};
