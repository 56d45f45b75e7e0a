// Object list model base: only its meta-object lives here.
#include "QQmlObjectListModelBase.h"
