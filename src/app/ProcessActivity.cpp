// Process activities on a platform without App Nap: bookkeeping only.
#include "ProcessActivity.h"

#include <QMutex>
#include <QMutexLocker>

#include <set>

namespace {
struct sActivity {
    std::uint64_t mOptions;
    QString mReason;
};

QMutex gActivitiesMutex;
// The open activities; each record belongs to this set from Begin until End takes it out and
// deletes it.
std::set<sActivity*> gActivities;
} // namespace

cProcessActivity::Token cProcessActivity::Begin(std::uint64_t options, const QString& reason)
{
    auto* activity = new sActivity{options, reason};
    QMutexLocker lock(&gActivitiesMutex);
    gActivities.insert(activity);
    return activity;
}

void cProcessActivity::End(Token token)
{
    auto* activity = static_cast<sActivity*>(token);
    {
        QMutexLocker lock(&gActivitiesMutex);
        // The token is only compared as an address here, so null or a pointer not in the set
        // returns before the delete.
        if (gActivities.erase(activity) == 0)
            return;
    }
    delete activity;
}

int cProcessActivity::OpenCount()
{
    QMutexLocker lock(&gActivitiesMutex);
    return static_cast<int>(gActivities.size());
}
