// Start-up build of the console-model system: the state record from the model data, the recipients,
// the default scenes and the offline responders.
#pragma once

class cCMNet2System;

// Builds the system and makes it the process-wide one (which also creates the network singleton);
// call once, on the GUI thread. A missing or damaged model data file leaves that record invalid
// (logged) and the build goes on. The caller deletes the system at shutdown.
cCMNet2System* CreateConsoleSystem();
