// Driver holder base.
#include "DriverHolder.h"

// Stores the manager pointer without owning it; Parent owns the holder.
cDriverHolder::cDriverHolder(cChannelManager* ChannelManager, QObject* Parent)
    : QObject(Parent), mChannelManager(ChannelManager)
{
}

#include "moc_DriverHolder.cpp"
