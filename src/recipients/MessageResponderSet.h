// Start-up of the offline responders: the message responder with its destination and filtered responders.
#pragma once

class cKXMessageResponder;

// Under the data lock of the process-wide system, which must already hold every recipient: builds the
// message responder with the responders that answer offline and hands it to the system, which owns
// it. Answers the responder, or null when there is no system.
cKXMessageResponder* InstallMessageResponders();
