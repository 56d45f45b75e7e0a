// Object list model base: only its meta-object lives here.
#include "QQmlObjectListModelBase.h"

#include "moc_QQmlObjectListModelBase.cpp"
