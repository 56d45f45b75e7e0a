// The custom strips of the channel tray kept in the user's local settings.
#pragma once

#include "CustomStripStore.h"

class cLocalCustomStripStore : public cCustomStripStore
{
    Q_OBJECT

public:
    explicit cLocalCustomStripStore(QObject* parent = nullptr);

    void Store(UWORD index, const QString& name, UWORD typeId, const tChannels& channels) override;
    bool Retrieve(UWORD index, QString& name, UWORD& typeId, tChannels& channels) override;
};
