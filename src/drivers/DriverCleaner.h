// The cleaner that every holder or manager creating drivers on demand owns.
#pragma once

#include "PropertyCleaner.h"

class cDriverCleaner : public cPropertyCleaner
{
    Q_OBJECT

public:
    explicit cDriverCleaner(QObject* parent) : cPropertyCleaner(parent) {}
};
