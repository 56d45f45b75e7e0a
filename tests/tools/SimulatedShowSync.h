// The show sync as a console's show manager (destination 5) takes it: the application asks to sync,
// then pushes or pulls the state image, the scenes and the user libraries one message at a time; each
// is stored into or read from the console's own state and answered with its result.
#pragma once

#include <QByteArray>
#include <QList>

class cCMNet2System;
class cCMNetMessage;

namespace SimulatedShowSync {

// The show manager's answers to one of its requests, after carrying it out on the system's state.
QList<QByteArray> Take(cCMNet2System& system, const cCMNetMessage& request);

} // namespace SimulatedShowSync
