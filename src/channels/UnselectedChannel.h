// The placeholder channel that stands for "no selection" (console index 55).
#pragma once

#include "AudioChannel.h"

class cUnselectedChannel : public cAudioChannel
{
public:
    static constexpr int kChannelIndex = 55;

    // The caller holds the data lock.
    explicit cUnselectedChannel(QObject* parent);

    QString shortDesignator() const override { return QStringLiteral("No Selection"); }
    QString designator() const override { return shortDesignator(); }
    QString designatorTwoLine() const override { return QStringLiteral("No\nSelection"); }
};
