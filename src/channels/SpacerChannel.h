// The one blank strip that fills gaps in lists and layers.
#pragma once

#include "Channel.h"

class cSpacerChannel : public cChannel
{
public:
    explicit cSpacerChannel(QObject* parent) : cChannel(parent, 0, 0, SPACER, QString(), kNoColour) {}

    QString shortDesignator() const override { return {}; }
    QString designator() const override { return {}; }
    QString designatorTwoLine() const override { return {}; }
};
