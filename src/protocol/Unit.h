// A console found by LAN discovery: who answered, what it answered, and to which search text.
#pragma once

#include <QHostAddress>
#include <QMetaType>
#include <QString>

struct sUnit {
    QHostAddress mAddress;
    QString mReplyText;
    QString mSearchText;

    bool operator==(const sUnit& other) const
    {
        return mAddress == other.mAddress && mReplyText == other.mReplyText && mSearchText == other.mSearchText;
    }
};

Q_DECLARE_METATYPE(sUnit)
