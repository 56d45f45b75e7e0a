// Where the custom strips of the channel tray are kept between runs: the application's local settings,
// handed to the layer manager from the application side.
#pragma once

#include "KXTypes.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

class cCustomStripStore : public QObject
{
    Q_OBJECT

public:
    // (UI channel type, channel index) of each channel of a strip.
    using tChannels = QList<QPair<UWORD, UWORD>>;

    using QObject::QObject;

    virtual void Store(UWORD index, const QString& name, UWORD typeId, const tChannels& channels) = 0;
    // False for a missing or corrupt strip.
    virtual bool Retrieve(UWORD index, QString& name, UWORD& typeId, tChannels& channels) = 0;

signals:
    // The local settings were reset: the stored strips are to be read again.
    void settingsReset();
};
